// Calendar fields, arithmetic, local/UTC conversion and the binary code of date-time values.
#include "engine/clock/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/clock/Clock.h"
#include "engine/core/Log.h"

namespace {
// The ticks take the low 62 bits. MaxTicks is below 2^62, so a valid count never reaches the kind
// bits.
constexpr uint64_t UtcFlag = 1ull << 62;
constexpr uint64_t LocalFlag = 1ull << 63;
constexpr uint64_t TicksMask = UtcFlag - 1;
// A local value whose UTC instant falls before 0001-01-01 is stored wrapped below this ceiling.
constexpr int64_t TicksCeiling = static_cast<int64_t>(UtcFlag);
constexpr int64_t DaysToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

// Keeps the class invariant that ticks lie in 0..MaxTicks, both ends included.
int64_t Clamped(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

// Handles only sums that overflow 64 bits. A sum that fits but leaves the calendar is returned as
// it is, and the DateTime constructor clamps it.
int64_t SaturatedSum(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? DateTime::MaxTicks : 0;
  return sum;
}

// Ticks are never negative, so the division rounds down to whole days since 0001-01-01; the
// subtraction moves that count to the 1970 epoch that sys_days uses.
std::chrono::year_month_day Civil(int64_t ticks) {
  auto days = std::chrono::days(ticks / DateTime::TicksPerDay - DaysToUnixEpoch);
  return std::chrono::year_month_day(std::chrono::sys_days(days));
}

// The constructor's log passes unchecked fields here, so the text can outgrow the buffer; snprintf
// then cuts it short.
std::string Format(int year, int month, int day, int hour, int minute, int second) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}
}  // namespace

// Tick arithmetic and zone conversions build their results through this constructor, which is what
// makes them clamp rather than wrap.
DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(Clamped(ticks)), kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind(kind) {
  int y = std::clamp(year, 1, 9999);
  int m = std::clamp(month, 1, 12);
  // Year and month must be clamped first, since the day's limit depends on them: 30 February 2023
  // becomes the 28th, and month 13 with day 31 becomes 31 December.
  int d = std::clamp(day, 1, DaysInMonth(y, m));
  int h = std::clamp(hour, 0, 23);
  int mi = std::clamp(minute, 0, 59);
  int s = std::clamp(second, 0, 59);
  if (y != year || m != month || d != day || h != hour || mi != minute || s != second) {
    Log::Write("DateTime: " + Format(year, month, day, hour, minute, second) +
               " is not a valid date and time; using " + Format(y, m, d, h, mi, s));
  }
  using namespace std::chrono;
  sys_days date = std::chrono::year(y) / m / d;
  // sys_days counts from 1970, so the offset makes 0001-01-01 day 0.
  int64_t dayNumber = date.time_since_epoch().count() + DaysToUnixEpoch;
  ticks = dayNumber * TicksPerDay + h * TimeSpan::TicksPerHour + mi * TimeSpan::TicksPerMinute + s * TicksPerSecond;
}

bool DateTime::IsLeapYear(int year) { return std::chrono::year(year).is_leap(); }

// A month outside 1..12 gives 0, which also keeps the table index in bounds.
int DateTime::DaysInMonth(int year, int month) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return static_cast<int>(Civil(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(ticks).day())); }
// The time of day needs no calendar: dividing gives whole hours since year 1, and the remainder by
// 24 drops the full days. The smaller units work the same way.
int DateTime::Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }

// Counts days from 1 January and adds one, so 1 March 2024 is 31 + 29 + 1 = 61.
int DateTime::DayOfYear() const {
  using namespace std::chrono;
  auto date = Civil(ticks);
  return static_cast<int>((sys_days(date) - sys_days(date.year() / January / 1)).count()) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TicksPerDay, kind); }

// Adding can overflow 64 bits when the value is near the int64_t maximum, as TicksFrom returns for
// huge amounts, hence the saturating sum.
DateTime DateTime::AddTicks(int64_t value) const { return DateTime(SaturatedSum(ticks, value), kind); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(TimeSpan::TicksFrom(value, TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(TimeSpan::TicksFrom(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const { return AddTicks(TimeSpan::TicksFrom(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(TimeSpan::TicksFrom(value, TicksPerDay)); }

DateTime DateTime::operator-(TimeSpan span) const {
  // Negating the most negative span would overflow; it takes any date to the end of the range anyway.
  if (span.Ticks() == INT64_MIN) return DateTime(MaxTicks, kind);
  return AddTicks(-span.Ticks());
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  // The stored ticks are taken as a UTC instant, so the offset is looked up by instant. Near
  // either end of the calendar the shifted result is clamped.
  int64_t offset = Clock::LocalOffsetAtUtc(ticks) * TicksPerSecond;
  return DateTime(ticks + offset, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // These ticks are a local clock reading, so the offset must be looked up by reading; the lookup
  // by UTC instant could pick the wrong side of a summer time change.
  int64_t offset = Clock::LocalOffsetAtLocal(ticks) * TicksPerSecond;
  return DateTime(ticks - offset, DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
  switch (kind) {
    case DateTimeKind::Unspecified:
      return ticks;
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(ticks) | UtcFlag);
    case DateTimeKind::Local:
      break;
  }
  // Computed on raw ticks because ToUniversalTime would clamp an instant before year 1 and lose
  // it. At one hour east, local 0001-01-01 00:00 gives -36,000,000,000, stored as 2^62 minus that
  // many ticks.
  int64_t utc = ticks - Clock::LocalOffsetAtLocal(ticks) * TicksPerSecond;
  if (utc < 0) utc += TicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | LocalFlag);
}

bool DateTime::TryFromBinary(int64_t data, DateTime& out) {
  uint64_t bits = static_cast<uint64_t>(data);
  auto ticks = static_cast<int64_t>(bits & TicksMask);
  // The top two bits select the kind. Both 2 and 3 reach the default branch, so bit 62 is ignored
  // once the local flag is set.
  switch (bits >> 62) {
    case 0:
    case 1:
      if (ticks > MaxTicks) return false;
      out = DateTime(ticks, bits >> 62 == 0 ? DateTimeKind::Unspecified : DateTimeKind::Utc);
      return true;
    default: {
      // Zone offsets stay within a day, so a local reading exists only for UTC instants within a day of the range.
      if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
      // The slack of one day admits instants past the maximum whose local reading may still be in
      // range; the constructor clamps the rest.
      if (ticks > MaxTicks + TicksPerDay) return false;
      // The offset is looked up at an instant inside the calendar, but added to the unclamped
      // ticks so that a wrapped value returns to its original reading.
      int64_t offset = Clock::LocalOffsetAtUtc(Clamped(ticks)) * TicksPerSecond;
      out = DateTime(ticks + offset, DateTimeKind::Local);
      return true;
    }
  }
}

DateTime DateTime::FromBinary(int64_t data) {
  DateTime value;
  // The result can be ignored because a failure leaves value as the zero date.
  TryFromBinary(data, value);
  return value;
}

std::string DateTime::ToString() const { return Format(Year(), Month(), Day(), Hour(), Minute(), Second()); }
