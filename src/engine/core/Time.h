// Game time (scaled, capped per frame) and real time, advanced once per frame by the scene.
#pragma once

#include <cstdint>

struct Time {
  static inline double time = 0;          // game seconds since the scene started
  static inline double unscaledTime = 0;  // real seconds since the scene started
  static inline float deltaTime = 0;      // game seconds of this frame
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.f / 3.f;  // caps a long frame's game step
  static inline uint64_t frameCount = 0;

  // Advances the clocks by one frame of real length `realDelta` seconds.
  static void Advance(float realDelta);
  static void Reset();
};
