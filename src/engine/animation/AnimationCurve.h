// A keyframed float curve: linear, smooth (cubic Hermite through the keys' tangents; flat
// tangents ease in and out) or stepped. Outside its keys it holds the first or last value.
#pragma once

#include <initializer_list>
#include <vector>

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;  // slope arriving at the key, value per second (smooth curves only)
  float outTangent = 0;
};

enum class CurveInterpolation { Linear, Smooth, Stepped };

class AnimationCurve {
 public:
  CurveInterpolation interpolation = CurveInterpolation::Linear;

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Linear);
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);
  // Flat tangents at both ends: starts and stops gently.
  static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

  // Keeps the keys ordered by time; a key at a time already keyed replaces it.
  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  // Gives inner keys the slope between their neighbours, so a smooth curve passes through them
  // without stopping; the end keys stay flat.
  void SmoothTangents();

  float Evaluate(float time) const { return Evaluate(time, interpolation); }
  float Evaluate(float time, CurveInterpolation mode) const;

 private:
  std::vector<Keyframe> keys_;
};
