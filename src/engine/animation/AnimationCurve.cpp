// Evaluation of keyframed curves.
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

// Adding through AddKey sorts an unordered list, and of two keys with the same time the later one
// in the list wins.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, CurveInterpolation mode) : interpolation(mode) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  return {{{time0, value0}, {time1, value1}}, CurveInterpolation::Linear};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
  return {{{time0, value0}, {time1, value1}}, CurveInterpolation::Smooth};
}

void AnimationCurve::AddKey(Keyframe key) {
  // Finds the first key at or after the new time. Replacing on an equal time keeps key times
  // strictly increasing, so the spans that SmoothTangents and Evaluate divide by are not zero.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys_.end() && at->time == key.time)
    *at = key;
  else
    keys_.insert(at, key);
}

void AnimationCurve::SmoothTangents() {
  // Written as i + 1 < size because size() - 1 would wrap around on an empty curve. Fewer than
  // three keys change nothing.
  for (size_t i = 1; i + 1 < keys_.size(); ++i) {
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i + 1];
    float slope = (b.value - a.value) / (b.time - a.time);
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time, CurveInterpolation mode) const {
  if (keys_.empty()) return 0;
  // These two end checks also cover a single-key curve, and leave a time strictly between two
  // keys, so next - 1 and next both exist.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the segment is [next - 1, next].
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  float span = k1.time - k0.time;
  float s = (time - k0.time) / span;
  switch (mode) {
    case CurveInterpolation::Stepped:
      return k0.value;
    case CurveInterpolation::Linear:
      return k0.value + (k1.value - k0.value) * s;
    case CurveInterpolation::Smooth: {
      // Tangents are per second while s runs from 0 to 1, hence the factor span. Flat keys (0, 0)
      // and (2, 10) at time 0.5 give s = 0.25 and a value of 1.5625, where linear gives 2.5.
      float s2 = s * s, s3 = s2 * s;
      return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * span * k0.outTangent +
             (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * span * k1.inTangent;
    }
  }
  return k0.value;
}
