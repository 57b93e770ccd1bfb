// Building clips and mapping playback time to clip time.
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

// An existing binding for the same path and property is overwritten in place, so repeated calls do
// not stack two curves on one target.
AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  for (CurveBinding& b : curves)
    if (b.path == path && b.property == property) {
      b.curve = std::move(curve);
      return *this;
    }
  curves.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::SetSprites(std::string path, std::vector<SpriteKey> keys) {
  // Stable, so keys sharing a time keep their given order, and the last of them is the one
  // PoseBlender shows.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  for (SpriteBinding& b : sprites)
    if (b.path == path) {
      b.keys = std::move(keys);
      return *this;
    }
  sprites.push_back({std::move(path), std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, MessageName message, std::any parameter) {
  // upper_bound lands after events with an equal time, so those keep the order in which they were
  // added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, {time, message, std::move(parameter)});
  return *this;
}

float AnimationClip::WrapTime(double time, float length, WrapMode mode) {
  // Without this guard a zero length would divide by zero below.
  if (length <= 0) return 0;
  double l = length;
  switch (mode) {
    case WrapMode::Loop:
      // With length 2, time 5 gives 1 and time 4 gives 0: the exact end shows as the start.
      return static_cast<float>(time - std::floor(time / l) * l);
    case WrapMode::PingPong: {
      // One period is there and back. With length 2, time 7 leaves t = 3, which mirrors to 1.
      double t = time - std::floor(time / (2 * l)) * 2 * l;
      return static_cast<float>(t <= l ? t : 2 * l - t);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
      break;
  }
  return static_cast<float>(std::clamp(time, 0.0, l));
}
