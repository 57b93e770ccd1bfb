// Colour bytes and the sprites' rasterising steps.
#include "engine/backend/draw/DrawSources.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int minSide = 4;

float Wanted(float pixels, int limit) { return Mathf::Clamp(pixels, 1, static_cast<float>(limit)); }
}  // namespace

Rgba ToRgba(Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int SpriteSource::StepFor(float pixels, int limit) {
  const float want = Wanted(pixels, limit);
  // Rounds up to the next half power of two: 100 pixels give k = 14 and a side of 128. The small
  // subtraction keeps an exact 64 at k = 12.
  const int k = static_cast<int>(std::ceil(2 * std::log2(std::max(want, 1.f)) - 1e-4f));
  const int step = static_cast<int>(std::ceil(std::exp2(k / 2.0) - 1e-3));
  return std::clamp(std::max(step, static_cast<int>(std::ceil(want))), minSide, std::max(limit, minSide));
}

bool SpriteSource::Serves(int have, float wanted, int limit) {
  const float want = Wanted(wanted, limit);
  // The floor of 8 lets the smallest texture, 4 pixels, serve a 1 pixel box, which 2 * want alone
  // would refuse.
  return static_cast<float>(have) >= want - 0.5f && static_cast<float>(have) <= std::max(2 * want, 2.f * minSide);
}
