// The colour combinations: one `targetBomb` power-up made on a plain chip of each colour on the board,
// then all of them set off one after another.
#pragma once

#include <string>

#include "pieces/BombMixEffect.h"

class ColorMixEffect : public BombMixEffect {
 public:
  std::string targetBomb;  // the power-up kind spread, set by the template

 protected:
  Routine MixEffect() override;
  // Only a board at rest: no swap, no piece going off, nothing falling.
  bool Quiet() const override;
};
