#include "engine/core/Random.h"

#include <random>

namespace {
// Our own reductions over mt19937 so every platform draws the same numbers for a seed.
std::mt19937& Generator() {
  static std::mt19937 gen(0x5eed1234u);
  return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

uint32_t Random::NextRaw() { return static_cast<uint32_t>(Generator()()); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>((NextRaw() * span) >> 32));
}

float Random::Range(float a, float b) {
  float t = static_cast<float>(NextRaw() >> 8) / 16777216.0f;  // [0, 1)
  float v = a + (b - a) * t;
  return v < b || b <= a ? v : a;
}

float Random::value() { return static_cast<float>(NextRaw() >> 8) / 16777215.0f; }
