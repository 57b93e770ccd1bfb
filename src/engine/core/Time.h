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
  // Whole scene steps the frame loop runs for each shown frame (the game hurries a wait with it). Each step
  // is an ordinary frame of the same length, so a hurried run plays exactly as an unhurried one.
  static inline int stepsPerFrame = 1;

  // Advances the clocks by one frame of real length `realDelta` seconds.
  static void Advance(float realDelta);
  static void Reset();
};
