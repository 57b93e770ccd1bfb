// The hint's clip and glow, shared by the plain chips and the special pieces.
#include "content/HintLook.h"

#include "content/BoardLayers.h"
#include "content/SpriteNames.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Each key time in the clip is a fraction of this length, so changing it stretches the wiggle and
// the glow together.
constexpr float length = 0.9f;  // one wiggle, looped
constexpr float swell = 1.18f;
constexpr float turn = 9;        // degrees each way
constexpr float glowSize = 1.05f;
constexpr float glowAlpha = 0.85f;
// The alpha is 0, so the glow rests unseen. The clip drives only the alpha, and the warm tint
// stays as set here.
constexpr Color glowColour{1.0f, 0.88f, 0.45f, 0};
// The clip addresses the glow by this child name, so the object and the curve must share it.
const char* glowName = "HintGlow";
}  // namespace

std::shared_ptr<const AnimationClip> HintClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Flashing", length, WrapMode::Loop);
    // The swell peaks at 0.27 s and is back to 1 at 0.54 s, which leaves the rest of the 0.9 s
    // loop as a pause.
    AnimationCurve size({{0, 1}, {length * 0.3f, swell}, {length * 0.6f, 1}, {length, 1}}, CurveInterpolation::Smooth);
    c->SetCurve("", AnimatedProperty::LocalScaleX, size);
    c->SetCurve("", AnimatedProperty::LocalScaleY, size);
    c->SetCurve("", AnimatedProperty::LocalRotation,
                AnimationCurve({{0, 0}, {length * 0.15f, turn}, {length * 0.3f, -turn}, {length * 0.45f, turn * 0.5f},
                                {length * 0.6f, 0}, {length, 0}},
                               CurveInterpolation::Smooth));
    // The glow peaks with the swell at 0.27 s but fades more slowly, until 0.72 s.
    c->SetCurve(glowName, AnimatedProperty::ColorA,
                AnimationCurve({{0, 0}, {length * 0.3f, glowAlpha}, {length * 0.8f, 0}, {length, 0}},
                               CurveInterpolation::Smooth));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

void AddHintGlow(GameObject* piece) {
  GameObject* glow = GameObject::Create(glowName, &piece->transform);
  auto* renderer = glow->AddComponent<SpriteRenderer>();
  renderer->sprite = SpriteNames::hintGlow;
  renderer->size = {glowSize, glowSize};
  // One step under the chips, so the glow shows around the piece and not over it.
  renderer->sortingOrder = BoardLayers::chip - 1;
  renderer->color = glowColour;
}
