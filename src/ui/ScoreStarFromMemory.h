// The stars already earned on a level, from its stored best score: on the level map's buttons and on
// popups, in an interface image or a sprite renderer.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

class ScoreStarFromMemory : public Component {
 public:
  Ref<Image> image;  // either may be missing
  Ref<SpriteRenderer> srenderer;
  std::string oneStar;
  std::string twoStar;
  std::string threeStar;
  int32_t level = 0;

  // 0 to 3; 0 for a number that is not a registered level.
  static int HowManyStars(int level);
  int HowManyStars() const { return HowManyStars(level); }
  void Resresh();

  void Awake() override;
  void OnEnable() override { Resresh(); }
};
