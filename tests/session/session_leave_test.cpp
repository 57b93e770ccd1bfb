// Leaving a level run and interrupting it: the pause page on application pause and resume, quitting to the
// level list, the next level and restart through it, and the board kept until the camera has flown out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/camera/Camera.h"
#include "session/GameCamera.h"
#include "session/SessionFlowFixture.h"

// Drives a launched session through the ways a level run is interrupted or left, and checks the
// pages shown, the board and the activity counters. A typical test launches, plays level 1, acts,
// then steps simulated time with RunUntil until the expected page is up. Leaving is refused while
// a page animates, so the tests wait for CPanel::uiAnimation to reach 0 first. The shown list is
// cleared just before the step under test, so it holds only the pages that step brings up.
TEST_F(SessionFlowTest, PausingOrResumingTheApplicationDuringPlayShowsPause) {
  Launch({NewLevel(Limitation::Moves)});
  auto panelsAtRest = [] { return CPanel::uiAnimation == 0; };
  Scene::SendApplicationPause(true);  // before any level: nothing to pause
  EXPECT_EQ(ui->currentPage, "LevelList");

  Play(1);
  for (bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "paused" : "resumed");
    ui->ShowPage("Field");
    ASSERT_TRUE(RunUntil(panelsAtRest, 1));
    shown.clear();
    Scene::SendApplicationPause(paused);
    EXPECT_EQ(shown, (Names{"Pause"}));
    ASSERT_TRUE(RunUntil(panelsAtRest, 1));
  }
  EXPECT_TRUE(session->isPlaying);

  // Once the run has ended there is no play to pause.
  ui->ShowPage("Field");
  ASSERT_TRUE(RunUntil(panelsAtRest, 1));
  session->movesCount = 0;
  ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));
  session->Continue();
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouLose" && CPanel::uiAnimation == 0; }, 5));
  Scene::SendApplicationPause(true);
  EXPECT_EQ(ui->currentPage, "YouLose");
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, QuittingDuringPlayRemovesTheBoardAndEndsAtTheLevelList) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  Scene::SendApplicationPause(true);
  // The Pause panel must come to rest first, since Quit does nothing while a page animates.
  ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 1));
  shown.clear();
  session->Quit();
  EXPECT_FALSE(session->isPlaying);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "LevelList"; }, 5));
  EXPECT_EQ(shown, (Names{"Field", "Loading", "LevelList"}));
  EXPECT_FALSE(Slot::folder);
  // The run's routines went with it: a used-up limit brings no offer.
  session->movesCount = 0;
  // On an idle board the offer comes up after about a second, so four seconds without one show
  // that nothing watches the limit any more.
  EXPECT_FALSE(RunUntil([this] { return OfferShown() || session->limitationRoutineIsOver; }, 4));
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, NextLevelAndRestartLoadTheirLevelThroughTheLevelList) {
  struct Case {
    const char* name;
    bool win;
    std::function<void(SessionAssistant&)> leave;
    int loaded;
  };
  // The last field is the number of the level that must be current after leaving: 2 for the next
  // level, 1 for a restart.
  const Case cases[] = {
      {"next level after a win", true, [](SessionAssistant& s) { s.PlayNextLevel(); }, 2},
      {"restart after a win", true, [](SessionAssistant& s) { s.RestartLevel(); }, 1},
      {"restart after a loss", false, [](SessionAssistant& s) { s.RestartLevel(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
    Play(1);
    session->movesCount = 0;
    if (c.win) {
      // With no moves left the score decides the end: 300 gives YouWin, while the untouched score
      // brings the offer, which Continue turns into YouLose.
      session->score = 300;
    } else {
      ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));
      session->Continue();
    }
    const std::string end = c.win ? "YouWin" : "YouLose";
    ASSERT_TRUE(RunUntil([this, &end] { return ui->currentPage == end && CPanel::uiAnimation == 0; }, 20));
    shown.clear();
    c.leave(*session);
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "LevelSelectedPopup"; }, 5));
    EXPECT_EQ(shown, (Names{"Loading", "LevelList", "LevelSelectedPopup"}));
    // Both levels are built alike, so only comparing the pointers tells which one was loaded.
    EXPECT_EQ(LevelProfile::main, Level::all.at(c.loaded));
    ExpectCountersAtRest();
    // Each case needs a fresh fixture. The closing SetUp also leaves a live one for the TearDown
    // that gtest itself runs after the test.
    TearDown();
    SetUp();
  }
}

TEST_F(SessionFlowTest, LeavingIsRefusedWhileAPageAnimates) {
  Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
  Play(1);
  // No frame is stepped between opening this page and the three calls below, so all of them fall
  // within its animation.
  ui->ShowPage("Pause");
  ASSERT_GT(CPanel::uiAnimation, 0);
  session->Quit();
  session->RestartLevel();
  session->PlayNextLevel();
  EXPECT_TRUE(session->isPlaying);
  ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 1));
  // Two more seconds at rest show that the refused calls were dropped and not kept for later.
  Run(2);
  EXPECT_EQ(ui->currentPage, "Pause");
  EXPECT_TRUE(Slot::folder);
  EXPECT_EQ(LevelProfile::main, Level::all.at(1));
}

TEST_F(SessionFlowTest, WithACameraTheBoardGoesOnlyOnceTheCameraHasFlownOut) {
  struct Case {
    const char* name;
    std::function<void(SessionAssistant&)> end;
    const char* page;
  };
  const Case cases[] = {
      {"won",
       [](SessionAssistant& s) {
         s.movesCount = 0;
         s.score = 300;
       },
       "YouWin"},
      {"lost", [](SessionAssistant& s) { s.movesCount = 0; }, "YouLose"},
      {"left", [](SessionAssistant& s) { s.Quit(); }, "LevelList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch({NewLevel(Limitation::Moves)});
    GameObject* go = GameObject::Create("MainCamera");
    go->transform.localPosition = GameCamera::hiddenPosition;
    go->AddComponent<Camera>()->orthographicSize = 6;
    GameCamera* camera = go->AddComponent<GameCamera>();
    Play(1);
    ASSERT_TRUE(camera->playing);
    c.end(*session);
    // The starting value cannot pass the test by itself: RunUntil succeeds only after the lambda
    // has overwritten it.
    bool flownOutFirst = true;
    ASSERT_TRUE(RunUntil(
        [&] {
          // The lost case stops at the offer, so it is declined from inside the polling; otherwise
          // the board would stay and the wait would run out.
          if (OfferShown() && CPanel::uiAnimation == 0) session->Continue();
          if (Slot::folder) return false;
          // Read at the first check that finds the board gone, before the camera can move any
          // further.
          flownOutFirst = camera->transform().position() == GameCamera::hiddenPosition;
          return true;
        },
        20));
    EXPECT_TRUE(flownOutFirst);
    EXPECT_FALSE(camera->playing);
    ASSERT_TRUE(RunUntil([this, &c] { return ui->currentPage == c.page; }, 10));
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}
