// The limits of a level run: when the out-of-moves offer comes up, what extra moves and time do, the time
// level's clock, and the loss without extras.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "session/SessionFlowFixture.h"

namespace {
int jellyLeft = 0;
int JellyLeft() { return jellyLeft; }
}  // namespace

TEST_F(SessionFlowTest, TheOfferWaitsForAnIdleBoardAndNoChipGoingOff) {
  struct Case {
    const char* name;
    std::function<void(SessionAssistant&, Chip&, bool)> hold;  // true: holds it up, false: lets go
    // A busy board must then stay idle for more than a second; a chip going off is looked at again after
    // each idle second, so the offer may come sooner after it is gone.
    bool idleSecondAfterRelease;
  };
  const Case cases[] = {
      {"a swap still playing back", [](SessionAssistant& s, Chip&, bool on) { s.animate = on ? 1 : 0; }, true},
      {"a chip going off without holding the board", [](SessionAssistant&, Chip& c, bool on) { c.destroying = on; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch({NewLevel(Limitation::Moves)});
    Play(1);
    Chip* chip = BoardScene::ChipAt(4, 4);
    ASSERT_NE(chip, nullptr);
    size_t mark = SoundMark();
    c.hold(*session, *chip, true);
    session->movesCount = 0;  // the last move
    session->swapEvent++;
    EXPECT_FALSE(RunUntil([this] { return OfferShown(); }, 2.5f));

    c.hold(*session, *chip, false);
    const double released = Time::time;
    ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 3));
    const double after = Time::time - released;
    EXPECT_LE(after, 1.1);
    if (c.idleSecondAfterRelease) {
      EXPECT_GT(after, 1.0);
    }
    EXPECT_TRUE(session->wait);
    EXPECT_EQ(Count(SoundsSince(mark), "NoMoreMoves"), 1);
    EXPECT_FALSE(session->limitationRoutineIsOver);
    TearDown();
    SetUp();
  }
}

TEST_F(SessionFlowTest, ExtraMovesAddFiveForAMoveItemAndNothingWithout) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  session->movesCount = 0;
  ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));

  Profile().Item(ItemId::move, 0);
  session->AddExtraMoves();
  Run(1);
  EXPECT_EQ(session->movesCount, 0);
  EXPECT_TRUE(session->wait);
  EXPECT_TRUE(OfferShown());

  Profile().Item(ItemId::move, 1);
  session->AddExtraMoves();
  EXPECT_EQ(session->movesCount, 5);
  EXPECT_EQ(Profile().Item(ItemId::move), 0);
  EXPECT_FALSE(session->wait);
  EXPECT_EQ(ui->currentPage, "Field");

  // Back in play: the five moves are there to be made, and no offer comes while they last.
  EXPECT_FALSE(RunUntil([this] { return OfferShown() || session->limitationRoutineIsOver; }, 4));
  EXPECT_TRUE(session->isPlaying);
  EXPECT_EQ(session->movesCount, 5);

  // Taken while the offer is still opening, they lead back to the board once the panels rest, rather than
  // leaving the offer up with the game clock stopped.
  session->movesCount = 0;
  ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 5));
  ASSERT_GT(CPanel::uiAnimation, 0);
  Profile().Item(ItemId::move, 1);
  session->AddExtraMoves();
  EXPECT_EQ(session->movesCount, 5);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Field" && CPanel::uiAnimation == 0; }, 2));
  EXPECT_FALSE(RunUntil([this] { return OfferShown() || session->limitationRoutineIsOver; }, 3));
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, AJellyLevelClearedOnTheLastMoveBelowTheFirstStarIsLostWithoutExtraMoves) {
  jellyLeft = 2;
  SessionAssistant::jellyCounter = &JellyLeft;
  Launch({NewLevel(Limitation::Moves, FieldTarget::Jelly)});
  Play(1);
  size_t mark = SoundMark();
  session->score = 90;
  jellyLeft = 0;  // the last jelly goes with the last move
  session->movesCount = 0;
  ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));
  EXPECT_FALSE(session->reachedTheTarget);

  session->Continue();
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouLose"; }, 5));
  EXPECT_FALSE(session->reachedTheTarget);
  EXPECT_TRUE(session->outOfLimit);
  EXPECT_FALSE(session->isPlaying);
  EXPECT_FALSE(Slot::folder);
  EXPECT_EQ(Count(SoundsSince(mark), "YouLose"), 1);
  // A loss keeps the life spent and records nothing.
  EXPECT_EQ(LiveSystemAssistant::lives(), 4);
  EXPECT_EQ(Profile().GetScore(1), 0);
  EXPECT_EQ(Profile().current_level, 1);

  // Without a running session the offer's items are not taken.
  Profile().Item(ItemId::move, 1);
  session->AddExtraMoves();
  EXPECT_EQ(Profile().Item(ItemId::move), 1);
  EXPECT_EQ(session->movesCount, 0);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, TheTimeLevelClockRunsInWholeSecondsAtNormalPaceOnly) {
  auto level = NewLevel(Limitation::Time);
  level->duration = 30;
  Launch({level});
  LevelProfile::main = level;
  board->field->StartLevel();
  ASSERT_TRUE(RunUntil([this] { return session->isPlaying; }, 20));
  EXPECT_FLOAT_EQ(session->timeLeft, 29);  // the first second is taken at once
  Settle();

  const float before = session->timeLeft;
  ui->timeScale = 0.5f;  // slowed: the clock stands
  Run(4);
  EXPECT_FLOAT_EQ(session->timeLeft, before);
  ui->timeScale = 1;
  ui->ShowPage("Pause");  // the game clock stops with it
  Run(3);
  EXPECT_FLOAT_EQ(session->timeLeft, before);
  ui->ShowPage("Field");
  ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 1));
  const float resumed = session->timeLeft;
  Run(3.05f);
  EXPECT_FLOAT_EQ(session->timeLeft, resumed - 3);
}

TEST_F(SessionFlowTest, ATimeLevelWarnsInItsLastSecondsAndExtraTimeAddsFifteen) {
  auto level = NewLevel(Limitation::Time);
  level->duration = 20;
  Launch({level});
  Play(1);
  session->timeLeft = 7;
  size_t mark = SoundMark();
  ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 12));
  EXPECT_FLOAT_EQ(session->timeLeft, 0);
  Names sounds = SoundsSince(mark);
  EXPECT_EQ(Count(sounds, "TimeWarrning"), 6);  // at 5, 4, 3, 2, 1 and 0 seconds left
  EXPECT_EQ(Count(sounds, "NoMoreMoves"), 1);

  Profile().Item(ItemId::time, 0);
  session->AddExtraTime();
  EXPECT_FLOAT_EQ(session->timeLeft, 0);
  EXPECT_TRUE(session->wait);

  Profile().Item(ItemId::time, 2);
  session->AddExtraTime();
  EXPECT_FLOAT_EQ(session->timeLeft, 15);
  EXPECT_EQ(Profile().Item(ItemId::time), 1);
  EXPECT_FALSE(session->wait);
  ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 1));
  // The clock runs again on the same routine, with no second offer meanwhile.
  Run(3.05f);
  EXPECT_LT(session->timeLeft, 15);
  EXPECT_GE(session->timeLeft, 11);
  EXPECT_FALSE(OfferShown());
  EXPECT_FALSE(session->limitationRoutineIsOver);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, TheLosePageWaitsForARunningPanelAnimation) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  ui->ShowPage("Pause");
  ASSERT_GT(CPanel::uiAnimation, 0);
  session->ShowLosePopup();  // as a shuffle that gives up does, at any moment
  EXPECT_FALSE(session->isPlaying);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouLose"; }, 2));
}

TEST_F(SessionFlowTest, TheOfferWaitsForARunningPanelAnimation) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  session->animate = 1;
  session->movesCount = 0;
  Run(1.5f);
  session->animate = 0;
  Run(0.95f);
  // An overlay opening just as the offer is due; the offer must not be dropped, or play would hang on it.
  ui->SetPanelVisible("NewVersion", true);
  ASSERT_GT(CPanel::uiAnimation, 0);
  ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 2));
  EXPECT_TRUE(session->wait);
}
