// The easing curves; the in-out ones join their two halves at t = 0.5.
#include "ui/EasingFunctions.h"

// Computes each easing curve directly as a polynomial, without clamping t, so callers keep it in
// [0, 1].
float EasingFunctions::linear(float t) { return t; }
float EasingFunctions::easeInQuad(float t) { return t * t; }
float EasingFunctions::easeOutQuad(float t) { return t * (2 - t); }
float EasingFunctions::easeInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
float EasingFunctions::easeInCubic(float t) { return t * t * t; }
float EasingFunctions::easeOutCubic(float t) {
  float u = t - 1;
  return u * u * u + 1;
}
float EasingFunctions::easeInOutCubic(float t) {
  // The second half equals 4(t - 1)^3 + 1, so at t = 0.5 both halves give 0.5 and the curve does
  // not jump.
  return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}
float EasingFunctions::easeInQuart(float t) { return t * t * t * t; }
float EasingFunctions::easeOutQuart(float t) {
  float u = t - 1;
  return 1 - u * u * u * u;
}
float EasingFunctions::easeInOutQuart(float t) {
  float u = t - 1;
  // An even power of u is positive, so it is subtracted from 1; the quintic's odd power is
  // negative and is added.
  return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
}
float EasingFunctions::easeInQuint(float t) { return t * t * t * t * t; }
float EasingFunctions::easeOutQuint(float t) {
  float u = t - 1;
  return 1 + u * u * u * u * u;
}
float EasingFunctions::easeInOutQuint(float t) {
  float u = t - 1;
  return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u;
}
