// System time from std::chrono, zone offsets from the C library (localtime_r/mktime); or a fixed test source.
#include "engine/clock/Clock.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Log.h"

namespace {
struct Fixed {
  bool on = false;
  int64_t utcTicks = 0;
  int64_t offsetSeconds = 0;
};
Fixed fixed;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Whole seconds of a tick count measured from the Unix epoch, as the C library counts them.
time_t UnixSeconds(int64_t ticks) {
  return static_cast<time_t>(FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
}
}  // namespace

DateTime Clock::UtcNow() {
  if (fixed.on) return DateTime(fixed.utcTicks, DateTimeKind::Utc);
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime Clock::Now() { return UtcNow().ToLocalTime(); }

void Clock::SetFixed(DateTime utcNow, int localOffsetSeconds) {
  int64_t ticks = utcNow.Ticks();
  if (utcNow.Kind() == DateTimeKind::Local) ticks -= localOffsetSeconds * DateTime::TicksPerSecond;
  fixed.on = true;
  fixed.offsetSeconds = localOffsetSeconds;
  fixed.utcTicks = DateTime(ticks).Ticks();  // clamped into the calendar's range
}

void Clock::Advance(double seconds) {
  if (!fixed.on) {
    Log::Write("Clock.Advance: the clock reads the system time and cannot be moved; call Clock::SetFixed first");
    return;
  }
  fixed.utcTicks = DateTime(fixed.utcTicks).AddSeconds(seconds).Ticks();
}

void Clock::UseSystem() { fixed = Fixed{}; }

bool Clock::IsFixed() { return fixed.on; }

namespace {
int64_t OffsetFromLibrary(time_t t) {
  tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // timegm reads the local fields back as if they were UTC; the difference is the zone's offset.
  return static_cast<int64_t>(timegm(&local) - t);
}

// The offset last looked up, for the quarter hour it fell in. Zones change their offset at whole quarter
// hours, so it holds for the whole quarter unless TZ changes; a quarter whose two ends differ (a change at
// an odd moment, as in old local mean times) is not kept. The machine's own zone file is read again with
// the next quarter hour of the system clock.
struct KnownOffset {
  bool valid = false;
  std::string tz;
  bool tzSet = false;
  int64_t quarter = 0;
  int64_t nowQuarter = 0;
  int64_t offset = 0;
};
KnownOffset known;
constexpr int64_t quarterSeconds = 15 * 60;
}  // namespace

int64_t Clock::LocalOffsetAtUtc(int64_t utcTicks) {
  if (fixed.on) return fixed.offsetSeconds;
  const time_t t = UnixSeconds(utcTicks);
  const int64_t quarter = FloorDiv(static_cast<int64_t>(t), quarterSeconds);
  const int64_t nowQuarter = FloorDiv(static_cast<int64_t>(UnixSeconds(UtcNow().Ticks())), quarterSeconds);
  const char* tz = std::getenv("TZ");
  if (known.valid && known.quarter == quarter && known.nowQuarter == nowQuarter && known.tzSet == (tz != nullptr) &&
      (!tz || known.tz == tz))
    return known.offset;
  tzset();  // localtime_r need not notice a changed TZ by itself
  const int64_t offset = OffsetFromLibrary(t);
  const time_t start = static_cast<time_t>(quarter * quarterSeconds);
  known.valid = OffsetFromLibrary(start) == offset && OffsetFromLibrary(start + quarterSeconds - 1) == offset;
  known.tzSet = tz != nullptr;
  if (tz) known.tz = tz;
  known.quarter = quarter;
  known.nowQuarter = nowQuarter;
  known.offset = offset;
  return offset;
}

int64_t Clock::LocalOffsetAtLocal(int64_t localTicks) {
  if (fixed.on) return fixed.offsetSeconds;
  time_t asIfUtc = UnixSeconds(localTicks);
  tm fields{};
  if (!gmtime_r(&asIfUtc, &fields)) return 0;
  fields.tm_isdst = -1;  // let the zone rules decide whether summer time applies
  errno = 0;
  time_t t = mktime(&fields);
  if (t == static_cast<time_t>(-1) && errno != 0) return 0;
  return static_cast<int64_t>(asIfUtc - t);
}
