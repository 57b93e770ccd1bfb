// Easing curves from quadratic to quintic: each maps t in [0, 1] onto [0, 1] with f(0) = 0 and f(1) = 1.
#pragma once

class EasingFunctions {
 public:
  static float linear(float t);
  static float easeInQuad(float t);
  static float easeOutQuad(float t);
  static float easeInOutQuad(float t);
  static float easeInCubic(float t);
  static float easeOutCubic(float t);
  static float easeInOutCubic(float t);
  static float easeInQuart(float t);
  static float easeOutQuart(float t);
  static float easeInOutQuart(float t);
  static float easeInQuint(float t);
  static float easeOutQuint(float t);
  static float easeInOutQuint(float t);
};
