// Plays the default clip of the animation player on its object from the start each time the object
// is shown, so a page's flourish runs on every visit, not only the first.
#pragma once

#include "engine/core/Component.h"

class PlayOnEnable : public Component {
 public:
  void OnEnable() override;
};
