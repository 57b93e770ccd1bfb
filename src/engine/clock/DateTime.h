// Date-time values: 100 ns ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar, with a kind.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "engine/clock/TimeSpan.h"

enum class DateTimeKind { Unspecified, Utc, Local };

// Equality, ordering and differences look at the ticks only, never at the kind. Results that would leave
// 0001-01-01 .. 9999-12-31 23:59:59.9999999 are clamped to that range rather than wrapping.
class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
  static constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
  static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;  // 1970-01-01 00:00

  // The zero date: 0001-01-01 00:00, unspecified.
  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Fields out of range (month 13, 30 February, ...) are logged and clamped to the nearest valid value.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks, kind); }
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks; }
  DateTimeKind Kind() const { return kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfYear() const;
  DateTime Date() const;  // midnight of the same day, same kind

  DateTime AddTicks(int64_t value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }

  bool operator==(const DateTime& other) const { return ticks == other.ticks; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

  // Unspecified counts as UTC here and as local in ToUniversalTime; a value already of the target kind is
  // returned unchanged. The zone is the clock's (fixed in tests, else the C library's).
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // A 64-bit code keeping kind and instant: bits 62-63 hold the kind (00 unspecified, 01 UTC, 10 local) and the
  // rest the ticks. A local value is stored as its UTC instant, so reading it in another zone keeps the instant.
  int64_t ToBinary() const;
  // False for a code that names no representable date; `out` is left alone then.
  static bool TryFromBinary(int64_t data, DateTime& out);
  // The zero date for a code that names no representable date.
  static DateTime FromBinary(int64_t data);

  // "yyyy-MM-dd HH:mm:ss", for logs and snapshots.
  std::string ToString() const;

 private:
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
};
