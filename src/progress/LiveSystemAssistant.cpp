// The lives count, its due time, the earning rule and the once-a-second refill routine.
#include "progress/ItemCounter.h"
#include "progress/LiveSystemAssistant.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/clock/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfile.h"

namespace {
UserProfile* Profile() {
  ProfileAssistant* assistant = ProfileAssistant::main;
  return assistant ? assistant->local_profile.get() : nullptr;
}

bool Armed(const UserProfile& profile) { return profile.next_live_time.Ticks() != 0; }

DateTime DueFromNow() { return Clock::Now() + LiveSystemAssistant::refilling_time; }

int InRange(int count) { return std::clamp(count, 0, LiveSystemAssistant::lives_limit); }

// The due time is a local clock reading, as it is stored; the instant it stands for is remembered beside it, so
// a zone change while the game runs (summer time, travel) moves the reading and not the instant. Only a cache:
// a due time that someone else changed is taken as it now reads. Every operation here follows the zone before it
// reads the due time and remembers it after it writes it.
struct DueInstant {
  std::weak_ptr<const UserProfile> profile;
  int64_t localTicks = 0;  // the reading last seen
  int64_t utcTicks = 0;    // its instant
};
DueInstant remembered;
[[maybe_unused]] const bool resetHooked = Scene::AddResetHook([] { remembered = {}; });

int64_t LocalOffsetTicks() { return Clock::LocalOffsetAtUtc(Clock::UtcNow().Ticks()) * DateTime::TicksPerSecond; }

void FollowZone(UserProfile& profile) {
  if (!Armed(profile)) {
    remembered = {};
    return;
  }
  const int64_t offset = LocalOffsetTicks();
  if (remembered.profile.lock().get() == &profile && remembered.localTicks == profile.next_live_time.Ticks())
    profile.next_live_time = DateTime(remembered.utcTicks + offset, DateTimeKind::Local);
  remembered.profile = ProfileAssistant::main->local_profile;
  remembered.localTicks = profile.next_live_time.Ticks();
  remembered.utcTicks = remembered.localTicks - offset;
}

// The due time is meant to be at most one period ahead and armed only below the limit. A local clock set back
// by hand would otherwise stall the refill for as long as it went back, and a count raised to the limit by
// other means (bought lives) would keep a countdown that grants nothing. A count that some other path left
// outside 0..lives_limit is brought back, so neither the display nor the refill works from it.
void KeepStateSound(UserProfile& profile) {
  const int count = profile.Item(ItemId::live);
  if (count != InRange(count)) {
    Log::Write("Lives: the count was " + std::to_string(count) + ", outside 0.." +
               std::to_string(LiveSystemAssistant::lives_limit) + "; set to " + std::to_string(InRange(count)));
    profile.Item(ItemId::live, InRange(count));
  }
  if (!Armed(profile)) return;
  if (profile.Item(ItemId::live) >= LiveSystemAssistant::lives_limit) {
    profile.next_live_time = DateTime();
  } else if (profile.next_live_time > DueFromNow()) {
    profile.next_live_time = DueFromNow();
  }
}
}  // namespace

int LiveSystemAssistant::lives() {
  UserProfile* profile = Profile();
  return profile ? InRange(profile->Item(ItemId::live)) : 0;
}

void LiveSystemAssistant::lives(int value) {
  UserProfile* profile = Profile();
  if (!profile) return;
  FollowZone(*profile);
  // A refill during play plus the life a win gives back must not make 11.
  value = InRange(value);
  int count = profile->Item(ItemId::live);
  // Also from above the limit: a count that leaves the full range must start its countdown, or the next tick
  // would refill it at once as if it had never been armed.
  if (count >= lives_limit && value < lives_limit) profile->next_live_time = DueFromNow();
  if (value >= lives_limit) profile->next_live_time = DateTime();
  profile->Item(ItemId::live, value);
  FollowZone(*profile);  // remembers a newly armed instant
}

void LiveSystemAssistant::BurnLive() {
  UserProfile* profile = Profile();
  if (!profile) return;
  FollowZone(*profile);
  int count = InRange(profile->Item(ItemId::live));
  // A start without lives (no path should allow one) spends nothing rather than going below zero.
  if (count <= 0) return;
  if (count >= lives_limit) profile->next_live_time = DueFromNow();
  profile->Item(ItemId::live, count - 1);
  FollowZone(*profile);
}

// The earning rule. Unarmed below the limit: the count fills to the limit at once. Armed: nothing before the
// due time; from it on, one life for the period that ended at the due time plus one for every whole period
// since, so a long absence catches up. The count never goes above the limit. When it stays below, the due time
// moves on by the periods granted, so the part of a period already waited is kept and the next grant
// comes one period after the last one. Only the due time and local now count: nothing else records past grants.
void LiveSystemAssistant::AddLive() {
  UserProfile* profile = Profile();
  if (!profile) return;
  FollowZone(*profile);
  int count = InRange(profile->Item(ItemId::live));
  if (count < lives_limit) {
    DateTime now = Clock::Now();
    DateTime due = profile->next_live_time;
    int64_t earned = 0;
    if (!Armed(*profile)) {
      earned = int64_t{lives_limit} - count;
    } else if (due <= now) {
      earned = 1 + (now - due).Ticks() / refilling_time.Ticks();
    }
    int64_t raised = std::min<int64_t>(int64_t{count} + earned, lives_limit);
    profile->Item(ItemId::live, static_cast<int>(raised));
    if (raised < lives_limit && earned > 0) profile->next_live_time = due.AddTicks(earned * refilling_time.Ticks());
  }
  if (profile->Item(ItemId::live) >= lives_limit) {
    profile->Item(ItemId::live, lives_limit);
    profile->next_live_time = DateTime();
  }
  FollowZone(*profile);
  ItemCounter::RefreshAll();
}

std::string LiveSystemAssistant::TimerText() {
  UserProfile* profile = Profile();
  if (!profile) return "00:00";
  FollowZone(*profile);
  if (!Armed(*profile)) return "00:00";
  TimeSpan span = profile->next_live_time - Clock::Now();
  if (span.Ticks() <= 0) return "00:00";
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", span.Minutes(), span.Seconds());
  return text;
}

void LiveSystemAssistant::KeepDueInstant() {
  if (UserProfile* profile = Profile()) FollowZone(*profile);
}

void LiveSystemAssistant::Start() { StartRoutine(LiveSystemRoutine()); }

Routine LiveSystemAssistant::LiveSystemRoutine() {
  // 1. The profile loads at ProfileAssistant's start step, which may come after this one.
  while (!Profile()) co_await NextFrame{};
  // 2. Once a second of game time, so nothing is granted while the game clock stands still.
  for (;;) {
    if (UserProfile* profile = Profile()) {
      FollowZone(*profile);
      KeepStateSound(*profile);
      if (lives() < lives_limit && profile->next_live_time <= Clock::Now()) AddLive();
    }
    co_await WaitForSeconds{1};
  }
}
