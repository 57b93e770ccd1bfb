// The magic finger: turns one chosen plain chip into a random special piece of its colour.
#pragma once

#include <string>

#include "boosters/BoosterTool.h"

class BoosterFinger : public BoosterTool {
 public:
  static constexpr float touchDelay = 2.0f;  // game seconds from the touch to the change

  Ref<Animation> finger;

  Routine Finger();
  // The special piece for a draw r in [0, 1): 35 % bomb, 35 % cross bomb, 20 % colour bomb, 10 % heart.
  static std::string PowerupFor(float r);
  // One draw from the shared generator.
  static std::string DrawPowerup();

 protected:
  Routine Run() override { return Finger(); }
  Animation* Picture() const override { return finger.Get(); }
};
