// Lets a chip's animation events switch its clip: the event "PlayAnimation" with a clip name cross-fades
// the object's player to that clip.
#pragma once

#include <any>
#include <string>

#include "engine/core/Component.h"

class ChipAnimationEvent : public Component {
 public:
  static constexpr float fadeSeconds = 0.2f;

  void PlayAnimation(const std::string& name);

  void Awake() override;

 private:
  void OnPlayAnimation(const std::any& name);
};
