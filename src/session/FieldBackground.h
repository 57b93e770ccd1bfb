// The level's background picture behind the board, stretched so that it covers the screen whatever its
// aspect: it overhangs the screen at the sides or at the top and bottom.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class FieldBackground : public Component {
 public:
  // A sprite with the size of its texture, which decides the picture's aspect.
  struct Picture {
    std::string sprite;  // empty: no picture
    float width = 0;
    float height = 0;
  };

  // The picture of the current level's map location; set by the level map.
  static Picture background;
  // Canvas units the picture reaches past the screen's edges on the side it overhangs.
  static constexpr float overhang = 600;

  Ref<Image> image;

  void Awake() override;
  void OnEnable() override { LoadBackground(); }

  void LoadBackground();
};
