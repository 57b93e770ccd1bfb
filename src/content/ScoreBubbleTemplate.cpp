// The score bubble: a number over the board that pops up, rises and fades, in the colour its bubble sets.
#include "content/ScoreBubbleTemplate.h"

#include <memory>

#include "board/ContentAssistant.h"
#include "content/BoardLayers.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "ui/ScoreBubble.h"

namespace {
constexpr float rise = 0.7f;          // board units travelled up
constexpr float popSeconds = 0.3f;    // grows past its size and settles
constexpr float fadeFrom = 0.6f;      // stays readable, then fades out
constexpr int fontPoints = 36;
constexpr float characterSize = 0.1f;  // a line is about half a slot high

std::shared_ptr<const AnimationClip> BubbleClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("ScoreBubble", scoreBubbleSeconds);
    // The number is a child, so the clip moves it relative to where the bubble was made.
    c->SetCurve("Text", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, scoreBubbleSeconds, rise));
    AnimationCurve pop({{0, 0.5f}, {popSeconds / 2, 1.15f}, {popSeconds, 1}}, CurveInterpolation::Smooth);
    c->SetCurve("Text", AnimatedProperty::LocalScaleX, pop);
    c->SetCurve("Text", AnimatedProperty::LocalScaleY, pop);
    c->SetCurve("Text", AnimatedProperty::ColorA, AnimationCurve::Linear(fadeFrom, 1, scoreBubbleSeconds, 0));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

GameObject* ScoreBubbleObject() {
  GameObject* go = GameObject::Create("ScoreBubble");
  GameObject* number = GameObject::Create("Text", &go->transform);
  auto* text = number->AddComponent<TextMesh>();
  text->font = "Comfortaa";
  text->fontSize = fontPoints;
  text->characterSize = characterSize;
  text->anchor = TextAnchor::MiddleCenter;
  text->alignment = TextAlignment::Center;
  text->sortingOrder = BoardLayers::effect;
  // Before the bubble, which takes the player and the text on creation.
  auto* player = go->AddComponent<Animation>();
  player->clip = BubbleClip();
  player->playAutomatically = false;
  go->AddComponent<ScoreBubble>();
  return go;
}
}  // namespace

void RegisterScoreBubbleTemplate(ContentAssistant& content) {
  content.Register("ScoreBubble", &ScoreBubbleObject, "Effects");
}
