// A star that fills once the session's score (or the level's best score) reaches its threshold,
// checked twice a second in real time.
#pragma once

#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/StarType.h"

class ScoreStar : public Component {
 public:
  Ref<Image> image;
  Ref<Animation> anim;
  float lastUpdate = 0;
  bool filled = false;
  std::string fullStar;
  std::string emptyStar;
  StarType starType = StarType::First;
  bool fromCurrentScore = true;  // false: the stored best score of the current level

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
