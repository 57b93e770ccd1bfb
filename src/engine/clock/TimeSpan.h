// A signed length of time in 100 ns ticks, the difference of two date-time values.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

// Holds one signed tick count with no calendar limits; DateTime applies its own range when a span
// is added to it.
class TimeSpan {
 public:
  // One tick is 100 ns, so a millisecond holds 10,000. Each larger unit is built from a smaller
  // one.
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
  // The constants are 64-bit, so the int arguments widen before multiplying. Parts need not be
  // normalised: (0, 90, 0) equals (1, 30, 0).
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

  static TimeSpan FromSeconds(double seconds) { return TimeSpan(TicksFrom(seconds, TicksPerSecond)); }
  static TimeSpan FromMinutes(double minutes) { return TimeSpan(TicksFrom(minutes, TicksPerMinute)); }

  constexpr int64_t Ticks() const { return ticks; }

  // Components truncate toward zero, so a negative span has negative components.
  constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
  // The remainder drops the whole days, so 25 hours reads as Days 1 and Hours 1, and -90 minutes
  // as Hours -1 and Minutes -30.
  constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

  // The totals express the whole span in one unit. Casting before the division keeps the fraction:
  // 90 minutes is 1.5 TotalHours.
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

  // Plain 64-bit arithmetic without saturation, so results must fit in int64_t.
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
  // The defaulted comparison also supplies ==, both on the tick count.
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // Rounds to the nearest tick and saturates instead of overflowing; NaN counts as zero.
  static int64_t TicksFrom(double amount, int64_t ticksPerUnit) {
    double t = std::round(amount * static_cast<double>(ticksPerUnit));
    // NaN fails both limit tests below and would reach the integer cast, whose result is undefined
    // for it.
    if (std::isnan(t)) return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Infinities are caught by these two tests as well.
    if (t >= limit) return std::numeric_limits<int64_t>::max();
    if (t <= -limit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
  }

 private:
  int64_t ticks = 0;
};
