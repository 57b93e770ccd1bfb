// Gives the interface button on its own object the click sound "UIButton".
#pragma once

#include "engine/core/Component.h"

class ButtonSound : public Component {
 public:
  void Start() override;
};
