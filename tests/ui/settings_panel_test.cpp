// The settings panel: opened by the cog on the level list and on the pause page, over that page; its
// switches and sliders change the stored sound settings; Close or the back key leaves the page as it was.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "session/SessionFlowFixture.h"
#include "support/PageControls.h"

namespace {
using page_controls::Find;
// Presses real buttons by panel and path, then checks the panel, the page under it and the stored
// sound values. A click reports false when the object or its button is missing, so a wrong path
// fails the assertion around it. The panel opens and closes through clips, so the tests wait for
// the animation count to reach zero between steps.
bool Click(std::string_view panel, std::string_view path1, std::string_view path2 = "") {
  GameObject* go = Find(GameObject::FindAny(panel), path1);
  if (go && !path2.empty()) go = Find(go, path2);
  Button* b = go ? go->GetComponent<Button>() : nullptr;
  return b && b->Click();
}
bool SettingsShown() { return GameObject::FindAny("Settings")->activeSelf(); }
}  // namespace

class SettingsPanelTest : public SessionFlowTest {
 protected:
  void Rest() { ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 2)); }
};

TEST_F(SettingsPanelTest, TheCogOpensItOverTheMapAndThePauseAndItsSwitchesAreStored) {
  Launch({NewLevel(Limitation::Moves)});
  ASSERT_TRUE(Click("LevelList", "SettingsButton"));
  Rest();
  EXPECT_TRUE(SettingsShown());
  EXPECT_EQ(ui->currentPage, "LevelList") << "over the page, not instead of it";

  ASSERT_TRUE(Click("Settings", "Music", "Switch"));
  EXPECT_EQ(KeyValueStore::GetInt("Mute"), 1) << "music off is the stored mute flag";
  ASSERT_TRUE(Click("Settings", "Effects", "Switch"));
  EXPECT_EQ(KeyValueStore::GetInt("EffectsMute"), 1);
  // The slider's fraction is stored as a whole percentage: 0.3 becomes 30.
  Find(GameObject::FindAny("Settings"), "Effects")->transform.Find("Volume")->gameObject()->GetComponent<Slider>()->SetValue(0.3f);
  EXPECT_EQ(KeyValueStore::GetInt("EffectsVolume"), 30);

  // The key is only seen once frames run. Without the short run, the wait could find the count
  // still at zero and end before the panel starts to close.
  backend.input.KeyPress(KeyCode::Escape);
  Run(0.1f);
  Rest();
  EXPECT_FALSE(SettingsShown()) << "the back key closes the panel";
  EXPECT_EQ(ui->currentPage, "LevelList") << "and only the panel";

  Play(1);
  ui->ShowPage("Pause");
  Rest();
  ASSERT_TRUE(Click("Pause", "SettingsButton"));
  Rest();
  EXPECT_TRUE(SettingsShown());
  ASSERT_TRUE(Click("Settings", "CloseButton"));
  Rest();
  EXPECT_FALSE(SettingsShown());
  EXPECT_EQ(ui->currentPage, "Pause");
  Click("Pause", "ResumeButton");
  Rest();
  // Resuming still leads to "Field", so the settings panel didn't take the pause page's place in
  // the way back.
  EXPECT_EQ(ui->currentPage, "Field");
}
