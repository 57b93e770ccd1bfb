// The back key on every page, played through the real session and pages: it closes the top popup, pauses
// play and resumes it, leaves an end page for the map, and on the map asks before quitting; only the
// topmost page answers, and a press waits while a panel moves.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/input/KeyCode.h"
#include "content/BoosterPages.h"
#include "session/SessionFlowFixture.h"
#include "ui/AndroidBackButton.h"

class BackKeyTest : public SessionFlowTest {
 protected:
  // One press of Escape, then the frames until the panels are still again.
  void Back() {
    backend.input.KeyPress(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([this] { return backend.input.done(); }, 1));
    ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 2));
    Run(0.05f);
  }
  void Show(const std::string& page) {
    ui->ShowPage(page);
    ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 2));
  }
};

TEST_F(BackKeyTest, OnTheMapItClosesThePopupAndOtherwiseAsksBeforeQuitting) {
  Launch({NewLevel(Limitation::Moves)});
  ASSERT_EQ(ui->currentPage, "LevelList");
  struct Case {
    const char* from;
    const char* to;
  };
  // (The rating offer's Later, its way back, is bound by the offer's own behaviour.)
  const Case cases[] = {{"LevelSelectedPopup", "LevelList"}, {"NotEnoughLives", "LevelList"},
                        {"QuitGame", "LevelList"},           {"Store", "LevelList"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Show("LevelList");
    Show(c.from);
    ASSERT_EQ(ui->currentPage, c.from);
    Back();
    EXPECT_EQ(ui->currentPage, c.to) << "one press closes only the popup, it does not ask to quit too";
  }
  Show("LevelList");
  Back();
  EXPECT_EQ(ui->currentPage, "QuitGame");
  EXPECT_FALSE(Application::quitRequested()) << "asked, not done";
  Back();
  EXPECT_EQ(ui->currentPage, "LevelList") << "the back key on the question means stay";
}

TEST_F(BackKeyTest, DuringPlayItPausesAndResumesAndOnTheEndPagesGoesToTheMap) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  ASSERT_EQ(ui->currentPage, "Field");
  Back();
  EXPECT_EQ(ui->currentPage, "Pause");
  Back();
  EXPECT_EQ(ui->currentPage, "Field");
  EXPECT_TRUE(session->isPlaying);

  // The offer's way out is giving up: the level is lost.
  session->movesCount = 0;
  ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));
  Back();
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouLose" && CPanel::uiAnimation == 0; }, 5));
  Back();
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "LevelList"; }, 5));
}

TEST_F(BackKeyTest, OnAToolsPageItPutsTheToolAway) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  for (const char* tool : {BoosterPages::spoon, BoosterPages::finger, BoosterPages::hand}) {
    SCOPED_TRACE(tool);
    Show(tool);
    ASSERT_EQ(ui->currentPage, tool);
    Back();
    EXPECT_EQ(ui->currentPage, "Field") << "the tool's Cancel answers, not the pause behind it";
  }
}

TEST_F(BackKeyTest, APressWhileAPanelMovesIsAnsweredOnceItStops) {
  Launch({NewLevel(Limitation::Moves)});
  ui->ShowPage("LevelSelectedPopup");
  ASSERT_GT(CPanel::uiAnimation, 0);
  backend.input.KeyPress(KeyCode::Escape);
  backend.StepFrames(2);
  EXPECT_EQ(ui->currentPage, "LevelSelectedPopup") << "not dropped, and not yet answered";
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "LevelList"; }, 2));
  Run(1);
  EXPECT_EQ(ui->currentPage, "LevelList") << "one press, one answer";
}
