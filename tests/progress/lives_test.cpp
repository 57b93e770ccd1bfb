// Lives: spending and giving back, the refill every five minutes on a fixed clock, catching up after an
// absence, the stopped game clock, the timer text, and waiting for the profile.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/clock/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "support/LogCapture.h"

namespace {
using Lives = LiveSystemAssistant;
constexpr float frame = 0.25f;
const TimeSpan period = Lives::refilling_time;

// A game scene with the profile and the lives system on an in-memory store and a fixed clock, one hour east
// of UTC. Past the first win, so the first-pass refill stays out of the way.
class LivesTest : public testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    KeyValueStore::SetInt("FirstPass", 1);
    Clock::SetFixed(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), 3600);
  }
  void TearDown() override {
    Scene::Teardown();
    Clock::UseSystem();
    KeyValueStore::UseMemory();
  }

  // Launches the game on a store left by an earlier run with `count` lives (no "live" item without) and `due`.
  void Launch(std::optional<int> count, DateTime due = DateTime()) {
    if (count) KeyValueStore::SetString(UserProfileUtils::inventoryKey, "live:" + std::to_string(*count));
    KeyValueStore::SetString(UserProfileUtils::nextLiveTimeKey, UserProfileUtils::DateCodeText(due));
    GameObject* game = GameObject::Create("Game");
    game->AddComponent<ProfileAssistant>();
    game->AddComponent<LiveSystemAssistant>();
    Scene::Step(frame);
  }
  // Real time passes for the game and the wall clock alike.
  static void Run(double seconds) {
    for (double t = 0; t < seconds; t += frame) {
      Clock::Advance(frame);
      Scene::Step(frame);
    }
  }
  static UserProfile& Profile() { return *ProfileAssistant::main->local_profile; }
  static DateTime Due() { return Profile().next_live_time; }
  static DateTime Now() { return Clock::Now(); }

  LogCapture log;
};
}  // namespace

TEST_F(LivesTest, StartFromFullSpendsOneAndAWinGivesItBack) {
  Launch(10);
  Lives::BurnLive();
  EXPECT_EQ(Lives::lives(), 9);
  EXPECT_EQ(Due(), Now() + period);
  EXPECT_EQ(Due().Kind(), DateTimeKind::Local);
  EXPECT_EQ(Lives::TimerText(), "05:00");
  Run(61);
  EXPECT_EQ(Lives::TimerText(), "03:59");

  Lives::lives(Lives::lives() + 1);
  EXPECT_EQ(Lives::lives(), 10);
  EXPECT_EQ(Due().Ticks(), 0);
  EXPECT_EQ(Lives::TimerText(), "00:00");
}

TEST_F(LivesTest, WinBelowTheLimitLeavesTheDueTimeAsItWas) {
  Launch(4, Now().AddMinutes(2));
  DateTime due = Due();
  Lives::BurnLive();
  EXPECT_EQ(Lives::lives(), 3);
  EXPECT_EQ(Due(), due);
  Lives::lives(Lives::lives() + 1);
  EXPECT_EQ(Lives::lives(), 4);
  EXPECT_EQ(Due(), due);
}

TEST_F(LivesTest, OneLifeEveryFiveMinutesUntilFull) {
  Launch(10);
  DateTime start = Now();
  for (int i = 0; i < 3; ++i) Lives::BurnLive();
  ASSERT_EQ(Lives::lives(), 7);
  EXPECT_EQ(Due(), start + period);  // only the drop from full arms it

  for (int granted = 1; granted <= 3; ++granted) {
    SCOPED_TRACE("grant " + std::to_string(granted));
    Run((start + TimeSpan(0, 5 * granted, 0) - Now()).TotalSeconds() - 1);
    EXPECT_EQ(Lives::lives(), 6 + granted);
    EXPECT_EQ(Lives::TimerText(), "00:01");
    Run(2);  // the next one-second tick after the due time
    EXPECT_EQ(Lives::lives(), 7 + granted);
    if (granted < 3) {
      // The next period runs from the due time, not from the tick that granted the life.
      EXPECT_EQ(Due(), start + TimeSpan(0, 5 * (granted + 1), 0));
    }
  }
  EXPECT_EQ(Due().Ticks(), 0);
  EXPECT_EQ(Lives::TimerText(), "00:00");
  Run(20 * 60);
  EXPECT_EQ(Lives::lives(), 10);
}

TEST_F(LivesTest, FirstTickAfterAnAbsenceCatchesUpByWholePeriods) {
  struct Case {
    const char* what;
    int count;
    int dueMinutesAgo;  // the due time a closed game left behind
    int expected;
    int nextDueInSeconds;  // -1: cleared
  };
  const Case cases[] = {
      {"an hour away with 2 lives fills to the limit, never above", 2, 55, 10, -1},
      {"a day away with no lives", 0, 24 * 60, 10, -1},
      {"17 minutes away with 2 lives earns 3", 2, 12, 5, 3 * 60},
      {"due just now earns 1", 6, 0, 7, 5 * 60},
      {"below zero counts from zero", -2, 9, 2, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyValueStore::DeleteAll();
    KeyValueStore::SetInt("FirstPass", 1);
    Launch(c.count, Now().AddMinutes(-c.dueMinutesAgo));
    EXPECT_EQ(Lives::lives(), c.expected);
    if (c.nextDueInSeconds < 0) {
      EXPECT_EQ(Due().Ticks(), 0);
    } else {
      EXPECT_EQ(Due(), Now().AddSeconds(c.nextDueInSeconds));
    }
    Scene::Teardown();
  }
}

TEST_F(LivesTest, UnarmedProfileFillsAtTheFirstTick) {
  Launch(std::nullopt);  // a fresh profile: no "live" item, zero due time
  EXPECT_EQ(Lives::lives(), 10);
  EXPECT_EQ(Due().Ticks(), 0);
}

TEST_F(LivesTest, NothingIsGrantedWhileTheGameClockStandsStill) {
  Launch(3, Now().AddMinutes(1));
  Time::timeScale = 0;
  Run(11 * 60);
  EXPECT_EQ(Lives::lives(), 3);
  Time::timeScale = 1;
  Run(1.5);
  EXPECT_EQ(Lives::lives(), 6);  // due 10 minutes ago: that period and two more
}

TEST_F(LivesTest, TimerTextShowsMinutesAndSecondsOfTheWait) {
  Launch(5, Now().AddMinutes(3));
  struct Case {
    double secondsAhead;
    const char* text;
  };
  const Case cases[] = {{300, "05:00"}, {299.9, "04:59"}, {61, "01:01"}, {9, "00:09"}, {0.5, "00:00"},
                        {0, "00:00"},   {-5, "00:00"},    {3599, "59:59"}, {3723, "02:03"}};
  for (const Case& c : cases) {
    Profile().next_live_time = Now().AddSeconds(c.secondsAhead);
    EXPECT_EQ(Lives::TimerText(), c.text) << c.secondsAhead << " s ahead";
  }
  Profile().next_live_time = DateTime();
  EXPECT_EQ(Lives::TimerText(), "00:00");
}

TEST_F(LivesTest, CountStaysWithinZeroToTheLimitOnEveryPath) {
  // A count stored outside the range reads within it at once and is set right at the next tick, said once.
  struct Case {
    int stored;
    int reads;
  };
  for (Case c : {Case{11, 10}, Case{14, 10}, Case{-29, 0}}) {
    SCOPED_TRACE(c.stored);
    Launch(5, Now().AddMinutes(2));
    log.Take();
    Profile().Item("live", c.stored);
    EXPECT_EQ(Lives::lives(), c.reads);
    Run(1.5);
    EXPECT_EQ(Profile().Item("live"), c.reads);
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(Due().Ticks() == 0, c.reads == Lives::lives_limit);
    Scene::Teardown();
  }

  // A life refilled during play and the one the win gives back make the limit, not one more.
  Launch(10);
  Lives::BurnLive();
  Run(5 * 60 + 2);
  ASSERT_EQ(Lives::lives(), 10);
  Lives::lives(Lives::lives() + 1);
  EXPECT_EQ(Profile().Item("live"), 10);
  EXPECT_EQ(Due().Ticks(), 0);
  Lives::lives(-3);
  EXPECT_EQ(Profile().Item("live"), 0);
  EXPECT_EQ(Due(), Now() + period);

  // A start with no lives left spends nothing.
  DateTime due = Due();
  Lives::BurnLive();
  EXPECT_EQ(Profile().Item("live"), 0);
  EXPECT_EQ(Due(), due);
}

TEST_F(LivesTest, LeavingTheFullRangeArmsTheCountdown) {
  Launch(10);
  Lives::BurnLive();
  EXPECT_EQ(Due(), Now() + period);
  // Bought lives that lift the count to the limit end the countdown.
  Profile().Item("live", 10);
  Run(1.5);
  EXPECT_EQ(Due().Ticks(), 0);
  // Leaving the limit by a write arms the countdown instead of refilling at once.
  Lives::lives(5);
  EXPECT_EQ(Due(), Now() + period);
  Run(2);
  EXPECT_EQ(Lives::lives(), 5);
}

TEST_F(LivesTest, ZoneChangeWhileTheGameRunsKeepsTheDueInstant) {
  Launch(10);
  Lives::BurnLive();
  const DateTime dueUtc = Clock::UtcNow() + period;
  // Summer time begins: local clocks jump an hour ahead; and back again.
  for (int offset : {2 * 3600, 3600, -5 * 3600}) {
    SCOPED_TRACE(offset);
    Clock::SetFixed(Clock::UtcNow(), offset);
    Run(1.5);
    EXPECT_EQ(Lives::lives(), 9);
    EXPECT_EQ(Due().ToUniversalTime(), dueUtc);
    EXPECT_EQ(Due().Kind(), DateTimeKind::Local);
  }
  // A save right after a change, before any tick, stores the instant too.
  Clock::SetFixed(Clock::UtcNow(), 2 * 3600);
  ProfileAssistant::main->TryToSaveProfile("LevelList");
  EXPECT_EQ(KeyValueStore::GetString(UserProfileUtils::nextLiveTimeKey),
            std::to_string(static_cast<int64_t>(static_cast<uint64_t>(dueUtc.Ticks()) | (1ull << 63))));
  EXPECT_EQ(Due() - Now(), dueUtc - Clock::UtcNow());

  Run((dueUtc - Clock::UtcNow()).TotalSeconds() - 1);
  EXPECT_EQ(Lives::lives(), 9);
  Run(2);
  EXPECT_EQ(Lives::lives(), 10);
}

TEST_F(LivesTest, DueTimeFarAheadIsPulledBackToOnePeriod) {
  // The local clock went back two hours (summer time ended, or set by hand) after the due time was armed.
  Launch(5, Now().AddHours(2));
  EXPECT_EQ(Due(), Now() + period);
  Run(5 * 60 + 2);
  EXPECT_EQ(Lives::lives(), 6);
}

TEST_F(LivesTest, RoutineWaitsForTheProfile) {
  GameObject::Create("Lives")->AddComponent<LiveSystemAssistant>();
  Run(3);
  Lives::BurnLive();  // no profile yet: nothing happens
  Lives::AddLive();
  EXPECT_EQ(Lives::lives(), 0);
  EXPECT_EQ(Lives::TimerText(), "00:00");

  GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  Scene::Step(frame);
  Run(1.5);
  EXPECT_EQ(Lives::lives(), 10);
}
