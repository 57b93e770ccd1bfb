// A star icon on the score bar: filled for the stars the session already has when it appears, and
// popping in with its clip when the bar awards its star.
#pragma once

#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/StarType.h"

class ScoreBarStar : public Component {
 public:
  bool filled = false;
  StarType starType = StarType::First;
  Ref<Animation> anim;
  Ref<Image> image;
  std::string state;  // the default clip's name

  ScoreBarStar() = default;
  explicit ScoreBarStar(StarType type) : starType(type) {}

  void Awake() override;
  void OnEnable() override;
  void OnStarGet(StarType star);

 private:
  void Refresh();
};
