// The game's --level start against its own start-up: on a first launch the game opens level 1 by
// itself, and the level asked for must be the one built, with one life spent and one board.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LevelLauncher.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "content/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/clock/Clock.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "ui/UIAssistant.h"
#include "session/SessionAssistant.h"
#include "support/LogCapture.h"

namespace {
class LevelLauncherTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { KeyValueStore::UseMemory(); }
  void TearDown() override {
    Scene::Teardown();
    KeyValueStore::UseMemory();
  }

  // The shipped level 1, and a copy of it as level 2 with its own move count to tell them apart.
  static std::vector<std::shared_ptr<LevelProfile>> TwoLevels() {
    std::vector<std::shared_ptr<LevelProfile>> levels = LoadShippedLevels();
    EXPECT_FALSE(levels.empty());
    if (levels.empty()) return levels;
    auto second = std::make_shared<LevelProfile>(*levels.front());
    second->level = 2;
    second->moveCount = levels.front()->moveCount + 7;
    levels.resize(1);
    levels.push_back(second);
    return levels;
  }

  LogCapture log;
};

TEST_P(LevelLauncherTest, TheLevelAskedForIsBuiltOnceWhetherOrNotTheGameOpensLevelOneItself) {
  const bool firstLaunch = GetParam();
  if (!firstLaunch) KeyValueStore::SetInt("FirstPass", 1);
  HeadlessBackend backend;
  GameSceneOptions options;
  options.levels = TwoLevels();
  ASSERT_EQ(options.levels.size(), 2u);
  const int moves = options.levels[1]->moveCount;
  BuildGameScene(options);
  GameObject::Create("LevelLauncher")->AddComponent<LevelLauncher>(2);

  ASSERT_TRUE(backend.StepUntil([] { return SessionAssistant::main && SessionAssistant::main->isPlaying; }, 30));
  ASSERT_TRUE(LevelProfile::main);
  EXPECT_EQ(LevelProfile::main->level, 2);
  EXPECT_EQ(SessionAssistant::main->GetMovesCount(), moves);
  backend.StepSeconds(2);
  EXPECT_EQ(Scene::FindObjectsOfType<Slot>().size(), Slot::all.Count());  // one board, not two built into each other
  if (firstLaunch) {
    EXPECT_EQ(LiveSystemAssistant::lives(), LiveSystemAssistant::lives_limit - 1);
  }
}

TEST_F(LevelLauncherTest, WithoutLivesTheLevelIsNotStartedAndThePageSaysSo) {
  KeyValueStore::SetInt("FirstPass", 1);
  KeyValueStore::SetString(UserProfileUtils::inventoryKey, "live:0");
  // The next life is minutes away, so the refill does not come first.
  KeyValueStore::SetString(UserProfileUtils::nextLiveTimeKey,
                           UserProfileUtils::DateCodeText(Clock::Now() + TimeSpan(0, 4, 0)));
  HeadlessBackend backend;
  GameSceneOptions options;
  options.levels = TwoLevels();
  BuildGameScene(options);
  GameObject::Create("LevelLauncher")->AddComponent<LevelLauncher>(2);

  ASSERT_TRUE(backend.StepUntil([] { return UIAssistant::main->GetCurrentPage() == "NotEnoughLives"; }, 10));
  backend.StepSeconds(2);
  EXPECT_EQ(UIAssistant::main->GetCurrentPage(), "NotEnoughLives");
  EXPECT_FALSE(SessionAssistant::main->isPlaying);
  EXPECT_EQ(Slot::all.Count(), 0u);
  EXPECT_EQ(ProfileAssistant::main->local_profile->Item("live"), 0);
}

INSTANTIATE_TEST_SUITE_P(Launches, LevelLauncherTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstLaunch" : "AfterAWin"; });
}  // namespace
