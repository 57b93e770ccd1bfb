// Bomb + cross bomb: a cross three cells wide, running out from the effect along both axes.
#pragma once

#include "pieces/BombMixEffect.h"

class Animation;

class SimpleCrossMixEffect : public BombMixEffect {
 public:
  Animation* anim = nullptr;  // the object's own, found on its first frame

  void Start() override;
  // One cell of the cross: its blocker hit with force, its jelly hit, its chip scored and destroyed.
  static void Crush(int x, int y);
  // A push of the chips around the slot at (x, y).
  static void Wave(int x, int y);

 protected:
  Routine MixEffect() override;
};
