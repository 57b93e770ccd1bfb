// The hint: which chips flash and until when, and the routine that hints after five idle seconds, once per
// event, only while playing and not after the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "session/MoveFixture.h"

namespace {
using Strings = std::vector<std::string>;

constexpr int kSecond = 60;  // frames

Strings Sorted(Strings s) {
  std::sort(s.begin(), s.end());
  return s;
}
}  // namespace

class HintTest : public MoveFixture {
 protected:
  // A board with one move: the red chip at the right end moves left into RRR.
  void OneMoveBoard() {
    Board({"RRGR"});
    Flashable();
    Random::InitState(5);
  }
  static const Strings& MatchOfTheMove() {
    static const Strings cells = {"0,0", "1,0", "3,0"};
    return cells;
  }
  RoutineHandle StartHints() { return session->StartRoutine(session->ShowingHintRoutine()); }
};

TEST_F(HintTest, ShowHintFlashesTheMatchOfAMoveUntilTheNextEvent) {
  OneMoveBoard();
  session->ShowHint();
  Frames(1);
  // The chip to move and the two it would line up with; not the chip it changes places with.
  EXPECT_EQ(Sorted(FlashingCells()), MatchOfTheMove());
  Frames(2 * kSecond);
  EXPECT_EQ(Sorted(FlashingCells()), MatchOfTheMove());
  session->EventCounter();
  // The flash cycle in progress ends first; one cycle is 0.8 s.
  EXPECT_TRUE(StepUntil([] { return FlashingCells().empty(); }, kSecond));
  ExpectIdle();
}

TEST_F(HintTest, NoHintWithoutAMatchToShow) {
  struct Case {
    const char* name;
    Strings rows;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"not playing", {"RRGR"}, [this] { session->isPlaying = false; }},
      {"no move", {"RGBY"}, [] {}},
      // Two special pieces make a move without a match: there is nothing to point at.
      {"only a pair of special pieces", {"RG"},
       [] {
         At(0, 0)->chipType = "SimpleBomb";
         At(1, 0)->chipType = "CrossBomb";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    Flashable();
    c.setup();
    session->ShowHint();
    Frames(2);
    EXPECT_TRUE(FlashingCells().empty());
    NextCase();
  }
}

TEST_F(HintTest, HintComesAfterFiveIdleSeconds) {
  OneMoveBoard();
  session->EventCounter();  // a swap has been made
  StartHints();
  // One second before the routine looks, then more than five of an idle board.
  Frames(6 * kSecond - 6);
  EXPECT_TRUE(FlashingCells().empty());
  Frames(12);
  EXPECT_EQ(Sorted(FlashingCells()), MatchOfTheMove());
  ExpectIdle();
}

TEST_F(HintTest, BusyBoardStartsTheIdleWaitAgain) {
  OneMoveBoard();
  session->EventCounter();
  StartHints();
  Frames(4 * kSecond);
  session->animate = 1;  // a swap plays for a second
  Frames(kSecond);
  session->animate = 0;
  Frames(5 * kSecond - 6);
  EXPECT_TRUE(FlashingCells().empty());
  Frames(12);
  EXPECT_EQ(Sorted(FlashingCells()), MatchOfTheMove());
}

TEST_F(HintTest, OneHintPerEvent) {
  OneMoveBoard();
  session->EventCounter();
  StartHints();
  Frames(7 * kSecond);
  ASSERT_EQ(Sorted(FlashingCells()), MatchOfTheMove());
  // Idle for long without an event: the first hint goes on and no second one restarts its flashing.
  Frames(15 * kSecond);
  Chip* moving = At(3, 0);
  EXPECT_TRUE(Flashing(moving));
  EXPECT_GT(moving->anim->GetTime("Flashing"), 14.f);
  // The next event ends it and arms the hint again.
  session->EventCounter();
  Frames(kSecond);
  EXPECT_TRUE(FlashingCells().empty());
  EXPECT_TRUE(StepUntil([] { return !FlashingCells().empty(); }, 5 * kSecond));
  EXPECT_LT(moving->anim->GetTime("Flashing"), 5.f);
  ExpectIdle();
}

TEST_F(HintTest, NoHintBeforeAnEventWhileNotPlayingOrAfterTheGoal) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> after;  // then the hint is expected within six seconds; null: never
  };
  const Case cases[] = {
      // The first hint needs an event: the board as dealt gets none.
      {"no event yet", [] {}, [this] { session->EventCounter(); }},
      {"not playing",
       [this] {
         session->EventCounter();
         session->isPlaying = false;
       },
       [this] { session->isPlaying = true; }},
      {"goal reached",
       [this] {
         session->EventCounter();
         session->reachedTheTarget = true;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneMoveBoard();
    c.setup();
    RoutineHandle hints = StartHints();
    Frames(12 * kSecond);
    EXPECT_TRUE(FlashingCells().empty());
    if (c.after) {
      c.after();
      EXPECT_TRUE(StepUntil([] { return !FlashingCells().empty(); }, 6 * kSecond));
    } else {
      EXPECT_FALSE(hints.IsRunning());
    }
    NextCase();
  }
}
