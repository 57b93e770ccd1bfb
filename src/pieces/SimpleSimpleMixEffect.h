// Bomb + bomb: a large round blast that destroys every cell within three cells of the effect.
#pragma once

#include "pieces/BombMixEffect.h"

class SimpleSimpleMixEffect : public BombMixEffect {
 public:
  int sx = 0;
  int sy = 0;

  static constexpr float blastRadius = 3.0f;
  // Whether (x, y) lies within the blast of an effect at (sx, sy).
  bool CheckTarget(int x, int y) const;

 protected:
  Routine MixEffect() override;
};
