// A mark on the score bar where a star's score lies, placed along the bar by that score's share of the
// third-star score.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/StarType.h"

class ScoreBarNotch : public Component {
 public:
  Ref<RectTransform> rect;
  StarType star = StarType::First;

  ScoreBarNotch() = default;
  explicit ScoreBarNotch(StarType type) : star(type) {}

  void Awake() override { rect = RectTransform::Ensure(gameObject()); }
  void OnEnable() override;
};
