// The ways a level run ends that the player or the board can force: a shuffle that gives up, a pause
// over the out-of-moves offer, an offer tapped twice, and leaving a reached target before its win page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "session/SessionFlowFixture.h"
#include "support/PageControls.h"

using page_controls::Press;

namespace {
// No colour has three chips: no mix can make a move on it, so a shuffle gives up.
void MakeHopeless(LevelProfile& level) {
  const int codes[3][3] = {{1, 1, 2}, {2, 3, 3}, {4, 4, 5}};
  for (int row = 0; row < 3; row++)
    for (int x = 0; x < 3; x++) level.SetChip(x, row, codes[row][x]);
}
}  // namespace

TEST_F(SessionFlowTest, AShuffleThatGivesUpEndsTheRunAsAnyLossDoesWithTheClockStopped) {
  auto level = NewLevel(Limitation::Time, FieldTarget::None, 3);
  MakeHopeless(*level);
  Launch({level});
  Play(1);
  session->EventCounter();  // a swap that made no match: the board is looked at
  ASSERT_TRUE(RunUntil([this] { return !session->isPlaying; }, 3));
  // Five seconds left would beep each second if the clock ran on.
  session->timeLeft = 5;
  const size_t mark = SoundMark();
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouLose" && CPanel::uiAnimation == 0; }, 8));
  EXPECT_TRUE(session->shuffleGaveUp);
  EXPECT_FALSE(session->reachedTheTarget);
  EXPECT_FALSE(Slot::folder);  // the board went, slots, chips and all
  EXPECT_TRUE(Scene::FindObjectsOfType<Chip>().empty());
  Run(3);
  EXPECT_FLOAT_EQ(session->timeLeft, 5);
  const Names sounds = SoundsSince(mark);
  EXPECT_EQ(Count(sounds, "YouLose"), 1);
  EXPECT_EQ(Count(sounds, "TimeWarrning"), 0);
  EXPECT_EQ(ui->currentPage, "YouLose");
  EXPECT_EQ(LiveSystemAssistant::lives(), 4);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, AGoalReachedWhileTheShuffleTriesIsWonWhenItGivesUp) {
  auto level = NewLevel(Limitation::Moves, FieldTarget::None, 3);
  MakeHopeless(*level);
  Launch({level});
  Play(1);
  session->EventCounter();
  ASSERT_TRUE(RunUntil([this] { return !session->isPlaying; }, 3));
  session->score = 300;  // the third star: the goal of a score level
  const size_t mark = SoundMark();
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 30));
  EXPECT_TRUE(session->shuffleGaveUp);
  EXPECT_TRUE(session->reachedTheTarget);
  EXPECT_EQ(Count(SoundsSince(mark), "YouLose"), 0);
  EXPECT_GE(Profile().GetScore(1), 300);
  EXPECT_EQ(LiveSystemAssistant::lives(), 5);
  EXPECT_FALSE(Slot::folder);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, ResumingFromAPauseOverTheOfferReturnsToTheOfferWhichStillEndsTheLevel) {
  struct Case {
    const char* answer;
    const char* endPage;
  };
  const Case cases[] = {{"ContinueButton", "YouLose"}, {"AddExtraMovesButton", "Field"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Launch({NewLevel(Limitation::Moves)});
    Play(1);
    Profile().Item(ItemId::move, 1);
    session->movesCount = 0;
    ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));
    Scene::SendApplicationPause(true);
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Pause" && CPanel::uiAnimation == 0; }, 2));
    ASSERT_TRUE(Press("Pause", "ResumeButton"));
    ASSERT_TRUE(RunUntil([this] { return CPanel::uiAnimation == 0; }, 2));
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(session->wait);

    ASSERT_TRUE(Press("NoMoreMoves", c.answer));
    ASSERT_TRUE(RunUntil([this, &c] { return ui->currentPage == c.endPage && CPanel::uiAnimation == 0; }, 5));
    EXPECT_EQ(session->isPlaying, std::string(c.endPage) == "Field");
    TearDown();
    SetUp();
  }
}

TEST_F(SessionFlowTest, TwoQuickTapsOnAnExtraAnswerTheOfferOnce) {
  struct Case {
    Limitation limit;
    const char* button;
    int framesBetween;
  };
  const Case cases[] = {{Limitation::Moves, "AddExtraMovesButton", 0},
                        {Limitation::Moves, "AddExtraMovesButton", 3},
                        {Limitation::Time, "AddExtraTimeButton", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + ", frames between: " + std::to_string(c.framesBetween));
    const bool moves = c.limit == Limitation::Moves;
    const std::string_view item = moves ? ItemId::move : ItemId::time;
    Launch({NewLevel(c.limit)});
    Play(1);
    Profile().Item(item, 3);
    if (moves) session->movesCount = 0;
    else session->timeLeft = 0;
    ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 12));
    ASSERT_TRUE(Press("NoMoreMoves", c.button));
    backend.StepFrames(c.framesBetween);
    Press("NoMoreMoves", c.button);  // may find the button going away already
    EXPECT_EQ(Profile().Item(item), 2);
    if (moves) EXPECT_EQ(session->movesCount, SessionAssistant::extraMoves);
    else EXPECT_LE(session->timeLeft, static_cast<float>(SessionAssistant::extraSeconds));
    TearDown();
    SetUp();
  }
}

TEST_F(SessionFlowTest, AReachedTargetIsWonOnceWhateverIsPressedAfterIt) {
  struct Case {
    const char* name;
    bool duringTheBonus;  // pressed over the pause page while the leftover moves go off, else on the win page
    const char* panel;
    const char* button;
    const char* endPage;
  };
  const Case cases[] = {
      {"Map during the bonus", true, "Pause", "QuitButton", "LevelList"},
      {"Restart during the bonus", true, "Pause", "RestartButton", "LevelSelectedPopup"},
      {"Next on the win page", false, "YouWin", "NextLevelButton", "LevelSelectedPopup"},
      {"Map on the win page", false, "YouWin", "QuitButton", "LevelList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
    Play(1);
    ASSERT_EQ(LiveSystemAssistant::lives(), 4);
    KeyValueStore::SetInt("FirstPass", 0);
    const size_t mark = SoundMark();
    session->score = 300;  // ten moves left to turn into bombs
    if (c.duringTheBonus) {
      ASSERT_TRUE(RunUntil([this] { return !session->FindPowerups().empty(); }, 10));
      Scene::SendApplicationPause(true);
      ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Pause" && CPanel::uiAnimation == 0; }, 2));
    } else {
      ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin" && CPanel::uiAnimation == 0; }, 60));
    }
    const int scored = session->score;
    ASSERT_TRUE(Press(c.panel, c.button));
    ASSERT_TRUE(RunUntil([this, &c] { return ui->currentPage == c.endPage && CPanel::uiAnimation == 0; }, 10));
    Run(2);
    EXPECT_EQ(ui->currentPage, c.endPage);  // no win page comes after it
    EXPECT_EQ(Count(SoundsSince(mark), "YouWin"), c.duringTheBonus ? 0 : 1);
    EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 1);
    EXPECT_EQ(LiveSystemAssistant::lives(), 5);  // the life given back once
    EXPECT_EQ(Profile().current_level, 2);
    EXPECT_EQ(Profile().GetScore(1), scored);
    EXPECT_EQ(UserProfileUtils::ReadProfileFromDevice().GetScore(1), scored);
    EXPECT_FALSE(Slot::folder);
    TearDown();
    SetUp();
  }
}
