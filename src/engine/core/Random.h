// The shared random generator. The game never seeds it; tests and the simulator do.
#pragma once

#include <cstdint>

class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [a, b); a when the range is empty.
  static int Range(int a, int b);
  // Float in [a, b).
  static float Range(float a, float b);
  // Float in [0, 1], both ends included.
  static float value();
  static uint32_t NextRaw();
};
