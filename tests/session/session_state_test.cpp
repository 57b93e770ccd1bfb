// Session state: the reset for a new level, movement and event ids, the share of the limit left, the
// readiness tests, the target names, and the sort of the authored rules on creation.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"

// Checks the state kept by the session component, with no board built. Before each test the
// fixture publishes a new profile through LevelProfile::main and adds a SessionAssistant to its
// own object. The tests then write the session's public fields directly, call its methods and
// compare the results. Changes made through `level` reach the session because LevelProfile::main
// shares the same profile. The singleton and idle-wait tests also step the scene, since they
// depend on frames passing.
class SessionStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level = std::make_shared<LevelProfile>();
    LevelProfile::main = level;
    session = GameObject::Create("Session")->AddComponent<SessionAssistant>();
  }
  void TearDown() override {
    Scene::Teardown();
    // The pointer is static and outlives the fixture, so without this the profile would carry over
    // into the next test.
    LevelProfile::main = nullptr;
  }

  std::shared_ptr<LevelProfile> level;
  // Not owned: the component belongs to its scene object, so this must not be followed once that
  // object is destroyed.
  SessionAssistant* session = nullptr;
};

TEST_F(SessionStateTest, ResetPreparesANewLevel) {
  level->moveCount = 25;
  level->duration = 80;
  SessionAssistant& s = *session;
  // The starting values here and below all differ from what Reset must leave, so a field it
  // skipped would fail its check.
  s.animate = s.gravity = s.matching = s.stars = s.eventCount = s.lastMovementId = s.swapEvent = s.score = 7;
  s.firstChipGeneration = false;
  s.isPlaying = s.reachedTheTarget = s.outOfLimit = s.targetRoutineIsOver = s.limitationRoutineIsOver = true;
  s.wait = s.shuffleGaveUp = true;  // an offer and a shuffle the last run left unanswered
  s.countOfEachTargetCount = {1, 2, 3, 4, 5, 6};
  s.creatingSugarTask = 3;
  s.timeLeft = 1;
  s.movesCount = 1;

  s.Reset();

  for (int counter : {s.animate, s.gravity, s.matching, s.stars, s.eventCount, s.lastMovementId, s.swapEvent, s.score,
                      s.creatingSugarTask})
    EXPECT_EQ(counter, 0);
  EXPECT_TRUE(s.firstChipGeneration);
  for (bool flag : {s.isPlaying, s.reachedTheTarget, s.outOfLimit, s.targetRoutineIsOver, s.limitationRoutineIsOver,
                    s.wait, s.shuffleGaveUp})
    EXPECT_FALSE(flag);
  EXPECT_EQ(s.countOfEachTargetCount, (std::array<int, 6>{}));
  EXPECT_EQ(s.GetMovesCount(), 25);
  EXPECT_FLOAT_EQ(s.timeLeft, 80);
}

// Points are rounded halves to even; an endless cascade holds the score at the largest int instead of
// wrapping it round to a negative one.
TEST_F(SessionStateTest, ScorePointsRoundHalvesToEvenAndTheScoreSaturates) {
  struct Case {
    int before;
    float value;
    // What AddScore returns: the points that really went in, which near the top is less than the
    // points earned.
    int added;
    int after;
  };
  constexpr int top = std::numeric_limits<int>::max();
  // A value is worth ten points per unit, so top - 5 plus 1 earns 10 but has room for 5. The 3.5
  // row needs the product in float: 0.35f lies just under 0.35, and only float rounding brings it
  // to exactly 3.5; in double it would round to 3. Converting 1e30, infinity or NaN straight to
  // int is undefined, so they must be dealt with before the cast.
  const Case cases[] = {
      {0, 0.25f, 2, 2},  // 2.5 points
      {0, 0.35f, 4, 4},  // 3.5 points
      {100, 0.3f, 3, 103},
      {top - 5, 1, 5, top},
      {top, 10, 0, top},
      {top - 1, std::numeric_limits<float>::infinity(), 1, top},
      {7, 1e30f, top - 7, top},
      {40, std::numeric_limits<float>::quiet_NaN(), 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.value));
    session->score = c.before;
    EXPECT_EQ(session->AddScore(c.value), c.added);
    EXPECT_EQ(session->score, c.after);
  }
}

TEST_F(SessionStateTest, MovementIdsCountFromOneAfterEachReset) {
  session->Reset();
  EXPECT_EQ(session->GetMovementID(), 1);
  EXPECT_EQ(session->GetMovementID(), 2);
  EXPECT_EQ(session->GetMovementID(), 3);
  // The field holds the last id handed out, not the next one.
  EXPECT_EQ(session->lastMovementId, 3);
  session->EventCounter();
  EXPECT_EQ(session->eventCount, 1);
  session->Reset();
  EXPECT_EQ(session->GetMovementID(), 1);
  EXPECT_EQ(session->eventCount, 0);
}

TEST_F(SessionStateTest, ResourceIsTheShareOfTheLimitLeft) {
  struct Case {
    const char* name;
    Limitation limitation;
    int moveCount, duration, movesLeft;
    float timeLeft;
    float resource;
  };
  // 20 of 25 moves gives 0.8, which integer division would turn into 0, and 20 of 80 seconds gives
  // 0.25. A limit of zero gives 0 instead of dividing by it, and an unknown limitation counts as
  // full.
  const Case cases[] = {
      {"all moves left", Limitation::Moves, 25, 100, 25, 0, 1.0f},
      {"after 5 of 25 moves", Limitation::Moves, 25, 100, 20, 0, 0.8f},
      {"a quarter of the time", Limitation::Time, 30, 80, 30, 20, 0.25f},
      {"no moves to share", Limitation::Moves, 0, 100, 0, 0, 0.0f},
      {"no time to share", Limitation::Time, 30, 0, 30, 0, 0.0f},
      {"another limit", static_cast<Limitation>(5), 25, 80, 3, 4, 1.0f},
  };
  for (const Case& c : cases) {
    level->limitation = c.limitation;
    level->moveCount = c.moveCount;
    level->duration = c.duration;
    session->Reset();
    // Set after Reset, which refills both amounts from the level and would overwrite them.
    session->movesCount = c.movesLeft;
    session->timeLeft = c.timeLeft;
    EXPECT_FLOAT_EQ(session->GetResource(), c.resource) << c.name;
  }
}

TEST_F(SessionStateTest, WithoutALevelResetAndResourceUseZero) {
  LevelProfile::main = nullptr;
  session->Reset();
  EXPECT_EQ(session->GetMovesCount(), 0);
  EXPECT_EQ(session->timeLeft, 0);
  EXPECT_EQ(session->GetResource(), 0);
  EXPECT_EQ(session->GetTargetModeName(), "Unknown");
}

TEST_F(SessionStateTest, ReadinessTestsFollowTheActivityCounters) {
  struct Case {
    bool playing;
    int animate, matching, gravity;
    bool canAnimate, canMatch, canGravity, canWait;
  };
  // While playing, animating needs no matching and no gravity, and matching needs no animation and
  // no gravity. Gravity may go on if it is already running, or start when the other two are zero.
  // Waiting needs all three at zero.
  const Case cases[] = {
      {true, 0, 0, 0, true, true, true, true},
      {false, 0, 0, 0, false, false, false, false},
      {true, 1, 0, 0, true, false, false, false},
      {true, 0, 1, 0, false, true, false, false},
      {true, 0, 0, 1, false, false, true, false},
      {true, 0, 1, 1, false, false, true, false},  // falling chips keep falling while a piece goes off
      {true, 1, 0, 1, false, false, true, false},
      {true, 1, 1, 0, false, false, false, false},
      {false, 0, 1, 1, false, false, false, false},
  };
  for (const Case& c : cases) {
    session->isPlaying = c.playing;
    session->animate = c.animate;
    session->matching = c.matching;
    session->gravity = c.gravity;
    SCOPED_TRACE(::testing::Message() << "playing " << c.playing << " animate " << c.animate << " matching "
                                      << c.matching << " gravity " << c.gravity);
    EXPECT_EQ(session->CanIAnimate(), c.canAnimate);
    EXPECT_EQ(session->CanIMatch(), c.canMatch);
    EXPECT_EQ(session->CanIGravity(), c.canGravity);
    EXPECT_EQ(session->CanIWait(), c.canWait);
  }
}

TEST_F(SessionStateTest, TargetModeNames) {
  // 5 and -1 match no named target, so the lookup must not use them as an index unchecked.
  const std::pair<FieldTarget, const char*> cases[] = {
      {FieldTarget::None, "Target Score"},      {FieldTarget::Jelly, "Jelly Crush"},
      {FieldTarget::Block, "Block Crush"},      {FieldTarget::Color, "Color Collection"},
      {FieldTarget::SugarDrop, "Sugar Drop"},   {static_cast<FieldTarget>(5), "Unknown"},
      {static_cast<FieldTarget>(-1), "Unknown"},
  };
  for (auto [target, name] : cases) {
    level->target = target;
    EXPECT_EQ(session->GetTargetModeName(), name);
  }
}

TEST_F(SessionStateTest, AuthoredRulesAreSortedByPriorityWhenTheSessionIsCreated) {
  GameObject* templ = GameObject::Create("SessionTemplate");
  // Switched off before it gets its session. The rules are added afterwards, out of order, and it
  // is the copy that must come out sorted.
  templ->SetActive(false);
  SessionAssistant* authored = templ->AddComponent<SessionAssistant>();
  for (auto [priority, tag] : {std::pair{3, "c"}, {1, "a"}, {2, "b"}, {1, "a2"}, {0, "first"}}) {
    SessionAssistant::Combinations rule;
    rule.priority = priority;
    rule.tag = tag;
    authored->combinations.push_back(rule);
  }
  SessionAssistant* created = GameObject::Instantiate(templ)->GetComponent<SessionAssistant>();
  std::vector<std::string> order;
  for (const auto& rule : created->combinations) order.push_back(rule.tag);
  // Both rules of priority 1 keep their authored order, "a" before "a2", so the sort has to be
  // stable.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "a", "a2", "b", "c"}));
  // The fixture's session held this place until the copy was created.
  EXPECT_EQ(SessionAssistant::main, created);
}

TEST_F(SessionStateTest, TheSingletonGoesWithItsObject) {
  EXPECT_EQ(SessionAssistant::main, session);
  GameObject::Destroy(session->gameObject());
  // Gives the destruction a frame to complete. From here `session` may dangle, so only the static
  // pointer is read.
  Scene::Step(1.f / 60);
  EXPECT_EQ(SessionAssistant::main, nullptr);
}

TEST_F(SessionStateTest, WaitingForAnIdleBoardNeedsMoreThanASecondWithoutActivity) {
  // An empty component that exists only to run the routine.
  class Host : public Component {};
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  session->isPlaying = true;
  // Keeps the board busy from the start, so no idle time builds up before the counted frames.
  session->gravity = 1;
  Scene::Step(1.f / 60);
  bool ended = false;
  // The coroutine reaches its captures through this closure, so `run` must stay alive until the
  // routine ends; calling a temporary lambda would leave them dangling.
  auto run = [&]() -> Routine {
    co_await Utils::WaitFor([&] { return session->CanIWait(); }, 1);
    ended = true;
  };
  host->StartRoutine(run());
  auto frames = [](int n) {
    for (int i = 0; i < n; i++) Scene::Step(1.f / 60);
  };
  frames(30);
  session->gravity = 0;
  // 50 idle frames, short of the 60 that make a second.
  frames(50);
  session->matching = 1;  // a piece goes off: the idle time starts again
  frames(1);
  session->matching = 0;
  // 59 frames since the restart is just under a second. Had the earlier 50 still counted, the wait
  // would have ended by now.
  frames(59);
  EXPECT_FALSE(ended);
  // 62 idle frames in all, a little over a second, which leaves room for the frame on which the
  // wait notices.
  frames(3);
  EXPECT_TRUE(ended);
}
