// The picture on the mute button: `off` while muted, `on` otherwise.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class MuteIcon : public Component {
 public:
  Image* image = nullptr;  // none: the image on the icon's own object
  std::string on;
  std::string off;

  // Bound to interface events (the mute button's click, the page that shows it).
  void UpdateIcon();
};
