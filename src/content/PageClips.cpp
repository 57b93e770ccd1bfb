// The pages' clips.
#include "content/PageClips.h"

#include <array>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace {
constexpr float starPopSeconds = 0.4f;
constexpr float spinSeconds = 12;
// The last chip lands at 2 × 0.16 + 0.42 = 0.74 s and its squash ends 0.12 s later, at 0.86 s. The
// cycle must stay longer than that, or the keys in HopClip fall out of time order.
constexpr float hopSeconds = 1.1f;   // one cycle of the three chips
constexpr float hopLength = 0.42f;   // one chip in the air
constexpr float hopStagger = 0.16f;
constexpr float hopHeight = 28;      // canvas units
constexpr float pulseSeconds = 1.4f;

void Scale(AnimationClip& clip, const AnimationCurve& curve) {
  clip.SetCurve("", AnimatedProperty::LocalScaleX, curve);
  clip.SetCurve("", AnimatedProperty::LocalScaleY, curve);
}
}  // namespace

// Built on the first call and then shared by every caller, hence the pointer to const. Scale goes
// from 0 to 1.3 at 0.24 s and back to 1 at 0.4 s, while the turn runs evenly eased from -30 to 0
// over the whole length.
std::shared_ptr<const AnimationClip> StarPopClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("StarPop", starPopSeconds);
    Scale(*c, AnimationCurve({{0, 0}, {starPopSeconds * 0.6f, 1.3f}, {starPopSeconds, 1}}, CurveInterpolation::Smooth));
    c->SetCurve("", AnimatedProperty::LocalRotation, AnimationCurve::EaseInOut(0, -30, starPopSeconds, 0));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

std::shared_ptr<const AnimationClip> SpinClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Spin", spinSeconds, WrapMode::Loop);
    // Linear, and a whole turn, so the loop restarts at the same angle and speed without a visible
    // jump: 30 degrees a second.
    c->SetCurve("", AnimatedProperty::LocalRotation, AnimationCurve::Linear(0, 0, spinSeconds, -360));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

std::shared_ptr<const AnimationClip> HopClip(int index) {
  static const auto clips = [] {
    std::array<std::shared_ptr<const AnimationClip>, 3> all;
    for (int i = 0; i < 3; ++i) {
      auto c = std::make_shared<AnimationClip>("Hop" + std::to_string(i), hopSeconds, WrapMode::Loop);
      // Chip 1, for example, leaves the ground at 0.16 s, peaks at 0.37 s and lands at 0.58 s,
      // then rests until the cycle ends.
      const float up = hopStagger * static_cast<float>(i), down = up + hopLength;
      // Rises quickly, hangs a moment at the top, lands with a small squash.
      c->SetCurve("", AnimatedProperty::LocalPositionY,
                  AnimationCurve({{0, 0}, {up, 0}, {up + hopLength / 2, hopHeight}, {down, 0}, {hopSeconds, 0}},
                                 CurveInterpolation::Smooth));
      // The squash begins just before landing and is deepest 0.04 s after it; the width below uses
      // the same key times, so the chip widens as it flattens.
      c->SetCurve("", AnimatedProperty::LocalScaleY,
                  AnimationCurve({{0, 1}, {down - 0.02f, 1}, {down + 0.04f, 0.85f}, {down + 0.12f, 1}, {hopSeconds, 1}},
                                 CurveInterpolation::Smooth));
      c->SetCurve("", AnimatedProperty::LocalScaleX,
                  AnimationCurve({{0, 1}, {down - 0.02f, 1}, {down + 0.04f, 1.12f}, {down + 0.12f, 1}, {hopSeconds, 1}},
                                 CurveInterpolation::Smooth));
      all[static_cast<size_t>(i)] = c;
    }
    return all;
  }();
  // Out-of-range indexes are clamped: -1 gives the first clip, 5 the last.
  return clips[static_cast<size_t>(index < 0 ? 0 : index > 2 ? 2 : index)];
}

std::shared_ptr<const AnimationClip> PulseClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Pulse", pulseSeconds, WrapMode::Loop);
    // Starts and ends at scale 1 so that the loop has no seam, with the peak at 0.7 s.
    Scale(*c, AnimationCurve({{0, 1}, {pulseSeconds / 2, 1.05f}, {pulseSeconds, 1}}, CurveInterpolation::Smooth));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}
