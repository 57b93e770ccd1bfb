// The current date and time and the local zone, from the system or, in tests, from a fixed replaceable source.
#pragma once

#include <cstdint>

#include "engine/clock/DateTime.h"

class Clock {
 public:
  static DateTime Now();     // local
  static DateTime UtcNow();

  // From now on UtcNow() reads `utcNow` (a local value is converted with the given offset first) and the
  // local zone is the fixed offset, east of UTC, whatever the machine's zone is.
  static void SetFixed(DateTime utcNow, int localOffsetSeconds);
  // Moves a fixed clock; a system clock cannot be moved, so the call is logged and ignored.
  static void Advance(double seconds);
  // Back to the system time and the C library's zone.
  static void UseSystem();
  static bool IsFixed();

  // Seconds east of UTC in force at a UTC instant, and for a local clock reading.
  static int64_t LocalOffsetAtUtc(int64_t utcTicks);
  static int64_t LocalOffsetAtLocal(int64_t localTicks);
};
