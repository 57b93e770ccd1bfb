// The whole game scene for the boosters: levels given inline, a player with lives and some items on an
// in-memory store, stepped by the headless backend; taps and swipes go through the input as a player's do.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "board/Side.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "boosters/BoosterButton.h"
#include "boosters/SUBoosterButton.h"
#include "content/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/camera/Camera.h"
#include "engine/clock/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "session/ControlAssistant.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

class BoosterTest : public testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    KeyValueStore::SetInt("FirstPass", 1);  // a returning player: no shortcut into level 1
    KeyValueStore::SetInt("Lunched", 1);    // and no seed grant in the inventory
    Clock::SetFixed(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), 0);
  }
  void TearDown() override {
    Scene::Teardown();
    Clock::UseSystem();
    KeyValueStore::UseMemory();
  }

  // A 7 x 7 level of plain chips without a ready match and without refill, so nothing moves by itself.
  static std::shared_ptr<LevelProfile> QuietLevel(Limitation limit = Limitation::Moves, int limitValue = 20) {
    auto level = BoardScene::NewLevel(7, 7);
    level->limitation = limit;
    level->moveCount = limit == Limitation::Moves ? limitValue : 20;
    level->duration = limit == Limitation::Time ? limitValue : 60;
    level->firstStarScore = 100000;  // never reached: the level does not end while a test looks
    level->secondStarScore = 200000;
    level->thirdStarScore = 300000;
    auto colours = BoardScene::DealWithoutMatches(7, 7);
    for (int x = 0; x < 7; ++x)
      for (int y = 0; y < 7; ++y) level->SetChip(x, BoardScene::AuthoringRow(*level, y), colours[x][y]);
    return level;
  }

  // The game with `level` as level 1 and a player holding `items` ("spoon:2;hand:1") and five lives.
  void Launch(std::shared_ptr<LevelProfile> level, const std::string& items) {
    KeyValueStore::SetString(UserProfileUtils::inventoryKey, "live:5" + (items.empty() ? "" : ";" + items));
    KeyValueStore::SetString(UserProfileUtils::nextLiveTimeKey,
                             UserProfileUtils::DateCodeText(Clock::Now() + LiveSystemAssistant::refilling_time));
    level->level = 1;
    BuildGameScene({{level}});
    ASSERT_TRUE(backend.StepUntil([] { return ProfileAssistant::main && ProfileAssistant::main->local_profile; }, 2));
    ASSERT_TRUE(backend.StepUntil([] { return CPanel::uiAnimation == 0 && !UIAssistant::main->currentPage.empty(); }, 2));
  }

  // Starts level 1 as its popup's Play button does and waits for a resting board on "Field".
  void Play() {
    LevelProfile::main = Level::all.at(1);
    FieldAssistant::main->StartLevel();
    ASSERT_TRUE(backend.StepUntil([] { return SessionAssistant::main->isPlaying; }, 20));
    Settle();
  }

  // Until the board and the panels have rested a quarter of a second.
  void Settle() {
    int quiet = 0;
    ASSERT_TRUE(backend.StepUntil(
        [&quiet] {
          quiet = SessionAssistant::main->CanIWait() && CPanel::uiAnimation == 0 ? quiet + 1 : 0;
          return quiet > 15;
        },
        20));
  }

  // Until no panel moves, off the board (on the map and its popups nothing plays).
  void SettlePanels() { ASSERT_TRUE(backend.StepUntil([] { return CPanel::uiAnimation == 0; }, 2)); }

  void Run(float seconds) { backend.StepSeconds(seconds); }
  bool RunUntil(const std::function<bool()>& done, float seconds) { return backend.StepUntil(done, seconds); }

  static std::string Page() { return UIAssistant::main->currentPage; }
  static SessionAssistant* Session() { return SessionAssistant::main; }
  static int Count(const char* item) { return ProfileAssistant::main->local_profile->Item(item); }
  static void SetCount(const char* item, int n) { ProfileAssistant::main->local_profile->Item(item, n); }

  // Presses an interface control with the mouse: down on its centre, up a frame later.
  void Press(GameObject* control) {
    ASSERT_NE(control, nullptr);
    Vector3 c[4];
    control->GetComponent<RectTransform>()->GetWorldCorners(c);
    TapAt({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
  }
  // The shown tool button of an item, or null.
  static GameObject* ToolButton(const std::string& item) {
    for (BoosterButton* b : Scene::FindObjectsOfType<BoosterButton>())
      if (b->boosterItemId == item) return b->gameObject();
    return nullptr;
  }
  static GameObject* Toggle(const std::string& item) {
    for (SUBoosterButton* b : Scene::FindObjectsOfType<SUBoosterButton>())
      if (b->boosterItemId == item) return b->gameObject();
    return nullptr;
  }
  // A shown control of that name under the page's panel.
  static GameObject* Control(const std::string& page, const std::string& name) {
    GameObject* panel = GameObject::FindAny(page);
    if (!panel) return nullptr;
    for (RectTransform* rt : panel->GetComponentsInChildren<RectTransform>())
      if (rt->gameObject()->name() == name) return rt->gameObject();
    return nullptr;
  }

  static Vector2 CellOnScreen(int x, int y) {
    Camera* camera = ControlAssistant::main->controlCamera ? ControlAssistant::main->controlCamera.Get() : Camera::main();
    Vector3 at = camera->WorldToScreenPoint(Slot::GetSlot(x, y)->transform().position());
    return {at.x, at.y};
  }
  void TapAt(Vector2 at) {
    backend.input.Tap(PointerKind::Mouse, at);
    backend.StepFrames(backend.input.remainingFrames());
  }
  void TapCell(int x, int y) { TapAt(CellOnScreen(x, y)); }
  // A drag from the cell's centre a fifth of the screen height towards `side`.
  void Swipe(int x, int y, Side side) {
    const float d = 0.2f * 960;
    backend.input.Drag(PointerKind::Mouse, CellOnScreen(x, y),
                       {d * static_cast<float>(Utils::SideOffsetX(side)), d * static_cast<float>(Utils::SideOffsetY(side))}, 6);
    backend.StepFrames(backend.input.remainingFrames());
  }

  HeadlessBackend backend{HeadlessSettings{.width = 540, .height = 960, .seed = 7}};
};
