// The level popup's start button: plays the level the map (or the session) made current, unless a panel
// is still moving.
#pragma once

#include "engine/core/Component.h"

class StarLevelButton : public Component {
 public:
  void OnClick();

  void Awake() override;
};
