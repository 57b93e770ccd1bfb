// The window's autoplay plays a shipped level through the swap hook to its end page, giving up at the
// out-of-moves offer as the simulator's bot does.
#include <gtest/gtest.h>

#include "AutoPlayer.h"
#include "LevelLauncher.h"
#include "content/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "session/SessionAssistant.h"
#include "ui/UIAssistant.h"

namespace {
// A one-level game runs on the headless backend and is stepped through three waits in turn: play
// has begun, a move has been spent, an end page shows. Each wait has its own limit in seconds, so
// a stall fails at its own stage. Losing counts as finishing too, provided some score was made.
bool OnEndPage() {
  // Until the UI exists the name is empty and matches no page, so stepping goes on.
  const std::string page = UIAssistant::main ? UIAssistant::main->GetCurrentPage() : "";
  return page == "YouWin" || page == "YouWinBestScore" || page == "YouLose";
}
}  // namespace

TEST(AutoPlayerTest, PlaysTheLevelToItsEndPage) {
  KeyValueStore::UseMemory();
  {
    // The inner block destroys the backend before the scene is torn down.
    HeadlessBackend backend;
    GameSceneOptions options;
    options.levels = LoadShippedLevels();
    ASSERT_FALSE(options.levels.empty());
    options.levels.resize(1);
    const int moves = options.levels.front()->moveCount;
    BuildGameScene(options);
    GameObject::Create("LevelLauncher")->AddComponent<LevelLauncher>(1);
    GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(3);

    ASSERT_TRUE(backend.StepUntil([] { return SessionAssistant::main && SessionAssistant::main->isPlaying; }, 30));
    ASSERT_TRUE(backend.StepUntil([&] { return SessionAssistant::main->movesCount < moves; }, 20))
        << "no swap within 20 s of a resting board";
    ASSERT_TRUE(backend.StepUntil(OnEndPage, 600));
    EXPECT_GT(SessionAssistant::main->score, 0);
  }
  Scene::Teardown();
  KeyValueStore::UseMemory();
}
