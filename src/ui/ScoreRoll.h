// How shown scores roll towards the real one: by at most a step per frame, rounded towards the target so
// a roll always arrives (rounding away from it could leave it a point short for ever).
#pragma once

#include <cmath>

#include "engine/core/Math.h"

inline float RollScore(float current, float target, float maxStep) {
  float moved = Mathf::MoveTowards(current, target, std::fabs(maxStep));
  return target >= current ? std::ceil(moved) : std::floor(moved);
}
