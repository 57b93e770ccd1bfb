// Routines: immediate first step, every kind of wait, nesting, and stopping mid-wait.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
// Sixty steps make one second, which turns waits into frame counts: 0.5 s is 30 frames.
constexpr float kFrame = 1.f / 60;

// Needs no members: StartRoutine, StopAllRoutines and gameObject all come from Component.
class Host : public Component {};

// Counts how often a routine's frame was destroyed, so stopping can be shown to free it.
struct Tracker {
  // Points at a counter in the test body, which must outlive the routine frame holding the
  // Tracker.
  int* destroyed;
  ~Tracker() { ++*destroyed; }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
  // Clears the scene after each test, so objects and routines left waiting do not reach the next
  // one.
  void TearDown() override { Scene::Teardown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Step(kFrame);
  }
  Host* host = nullptr;
};

// The log is held by reference across both waits, so it must outlive the routine. There is no wait
// after the third entry, so the routine is finished in the same frame that logs 3.
Routine Steps(std::vector<int>& log) {
  log.push_back(1);
  co_await NextFrame{};
  log.push_back(2);
  co_await NextFrame{};
  log.push_back(3);
}
}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  std::vector<int> log;
  RoutineHandle h = host->StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<int>{1}));
  EXPECT_TRUE(h.IsRunning());
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
  int game = 0, real = 0;
  // The counter is a parameter, not a capture, because parameters are kept in the routine's own
  // frame while captures stay in the lambda object.
  auto waitGame = [](int& done) -> Routine {
    co_await WaitForSeconds{0.5f};
    done = Time::frameCount;
  };
  auto waitReal = [](int& done) -> Routine {
    co_await WaitForSecondsRealtime{0.5f};
    done = Time::frameCount;
  };
  Time::timeScale = 0;
  host->StartRoutine(waitGame(game));
  host->StartRoutine(waitReal(real));
  // With the scale at 0 the game wait gains nothing in 60 frames, while the real one ends on frame
  // 30. Both expected values are absolute frame numbers, so they rely on frameCount starting from
  // 0.
  Frames(60);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 30);
  Time::timeScale = 1;
  // Game time first moves in frame 61, so 30 frames of it end on frame 90; the 31st is one to
  // spare.
  Frames(31);
  EXPECT_EQ(game, 90);
}

TEST_F(RoutineTest, ConditionWaitsAndWaitingOnAnotherRoutine) {
  bool open = false;
  int order = 0, untilAt = 0, whileAt = 0, afterOther = 0;
  // These lambdas capture by reference, so the lambda objects themselves must stay alive for as
  // long as their routines can resume.
  auto until = [&]() -> Routine {
    co_await WaitUntil{[&] { return open; }};
    untilAt = ++order;
  };
  auto whileClosed = [&]() -> Routine {
    // The negated condition makes this wait end at the same moment as the WaitUntil above, so only
    // the start order separates the two.
    co_await WaitWhile{[&] { return !open; }};
    whileAt = ++order;
  };
  RoutineHandle first = host->StartRoutine(until());
  host->StartRoutine(whileClosed());
  auto follower = [&](RoutineHandle other) -> Routine {
    // Waits on a handle, that is, on a routine the host already runs separately, unlike the nested
    // call in the next test.
    co_await other;
    afterOther = ++order;
  };
  host->StartRoutine(follower(first));
  Frames(5);
  EXPECT_EQ(order, 0);
  open = true;
  Frames(2);
  EXPECT_EQ(untilAt, 1);
  EXPECT_EQ(whileAt, 2);
  EXPECT_EQ(afterOther, 3);
}

TEST_F(RoutineTest, NestedRoutinesContinueTheirCaller) {
  std::vector<int> log;
  auto outer = [&]() -> Routine {
    log.push_back(0);
    // The inner routine runs to its first wait at once, giving {0, 1} before any frame. When it
    // ends, the caller goes on in the same frame, so 9 follows 3 without a third step.
    co_await Steps(log);
    log.push_back(9);
  };
  host->StartRoutine(outer());
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  Frames(2);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 9}));
}

TEST_F(RoutineTest, StoppingFreesTheFrameMidWaitInEveryWay) {
  int destroyed = 0;
  auto waiting = [](int* d) -> Routine {
    Tracker t{d};
    // Far longer than the test runs, so a destroyed Tracker can only come from stopping, not from
    // the wait ending.
    co_await WaitForSeconds{100};
  };
  auto nested = [&](int* d) -> Routine {
    Tracker t{d};
    co_await waiting(d);
  };
  host->StartRoutine(nested(&destroyed));
  host->StartRoutine(waiting(&destroyed));
  Frames(1);
  host->StopAllRoutines();
  // Three frames were alive: the outer routine, the one nested in it, and the one started alone.
  EXPECT_EQ(destroyed, 3);

  host->StartRoutine(waiting(&destroyed));
  host->gameObject()->SetActive(false);  // deactivation stops routines
  EXPECT_EQ(destroyed, 4);
  // Needed for the last part: an inactive host would start no routine, and the count would stay at
  // 4.
  host->gameObject()->SetActive(true);

  host->StartRoutine(waiting(&destroyed));
  GameObject::Destroy(host->gameObject());
  Frames(1);
  EXPECT_EQ(destroyed, 5);
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
  int after = 0;
  auto self = [&]() -> Routine {
    co_await NextFrame{};
    host->StopAllRoutines();
    after = 1;  // runs: the routine ends when it next suspends
    co_await NextFrame{};
    after = 2;
  };
  host->StartRoutine(self());
  // The first frame reaches the stop. The second would set 2 if the routine were still resumed,
  // and the third leaves room for a late resume.
  Frames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectsStartNoRoutine) {
  std::vector<int> log;
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(Steps(log)).IsRunning());
  // Not even the first step ran, so calling Steps only creates the routine and starting it is what
  // runs the body.
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, WaitForNeedsTheConditionToHoldForLongerThanTheDelay) {
  struct Case {
    const char* name;
    float delay;
    // Gets the loop's frame number: 0 while StartRoutine runs, then 1 in the first step.
    std::function<bool(int)> conditionAtFrame;
    int endsAfterFrames;  // -1: never within the run
  };
  // Frame 0 counts too, and the routine goes on one frame after the delay is exceeded. For 0.09 s,
  // frames 0 to 5 add up to 0.1 s, so it ends on 6. With frame 2 false, frames 3 to 5 give 0.05 s,
  // above 0.04, and it ends on 6 again. Alternating frames reach only 0.0167 s before the count
  // restarts.
  const Case cases[] = {
      {"delay 0 ends after the first frame that held", 0, [](int) { return true; }, 1},
      {"0.09 s is passed on the sixth frame", 0.09f, [](int) { return true; }, 6},
      {"false every other frame never ends", 0.02f, [](int f) { return f % 2 == 0; }, -1},
      {"a false frame restarts the count", 0.04f, [](int f) { return f != 2; }, 6},
  };
  for (const Case& c : cases) {
    Frames(1);  // so the first evaluation sees a normal frame time
    int frame = 0, endedAt = -1;
    auto run = [&]() -> Routine {
      co_await WaitFor([&] { return c.conditionAtFrame(frame); }, c.delay);
      endedAt = frame;
    };
    host->StartRoutine(run());
    for (frame = 1; frame <= 30 && endedAt < 0; ++frame) Frames(1);
    // A wait that never ends leaves endedAt at its starting -1, which is the value such a case
    // expects.
    EXPECT_EQ(endedAt, c.endsAfterFrames) << c.name;
    // The routine refers to run, frame and endedAt, which die with this pass of the loop, so one
    // still waiting must be stopped here.
    host->StopAllRoutines();
  }
}

TEST_F(RoutineTest, WaitForNeverEndsWhileTheGameClockStands) {
  bool ended = false;
  auto run = [&]() -> Routine {
    co_await WaitFor([] { return true; }, 0);
    ended = true;
  };
  Time::timeScale = 0;
  host->StartRoutine(run());
  // The condition holds throughout, but the time gathered stays 0, and 0 is not longer than a
  // delay of 0.
  Frames(30);
  EXPECT_FALSE(ended);
  Time::timeScale = 1;
  Frames(2);
  EXPECT_TRUE(ended);
}
