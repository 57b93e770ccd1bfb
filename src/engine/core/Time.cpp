/*
 * Steps the shared game and real clocks; a reset leaves maximumDeltaTime as it was set.
 */
#include "engine/core/Time.h"

#include <algorithm>

void Time::Advance(float realDelta) {
  realDelta = std::max(realDelta, 0.f);
  unscaledDeltaTime = realDelta;
  unscaledTime += realDelta;
  // The cap comes before the scale: by default, 1 s at scale 2 gives 2/3 s.
  deltaTime = std::min(realDelta, maximumDeltaTime) * std::max(timeScale, 0.f);
  time += deltaTime;
  ++frameCount;
}

void Time::Reset() {
  time = unscaledTime = 0;
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  frameCount = 0;
  stepsPerFrame = 1;
}
