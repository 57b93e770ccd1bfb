// Sets the speed and start offset of an object's default clip, and can step that clip in real time so it
// moves on while the game clock stands still.
#pragma once

#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationSpeed : public Component {
 public:
  float speed = 1;
  float offset = 0;  // start position, as a share of the clip
  bool realTimeScale = false;
  Ref<Animation> anim;
  std::string state;  // the default clip's name

  void Start() override;
  void Update() override;
};
