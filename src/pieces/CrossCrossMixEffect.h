// Cross bomb + cross bomb: the cross bomb's wave along all eight directions, clearing the row, the column
// and both diagonals through the effect.
#pragma once

#include "pieces/BombMixEffect.h"

class CrossCrossMixEffect : public BombMixEffect {
 public:
  bool mMatching = false;

  bool matching() const { return mMatching; }
  // Changing it moves the session's count by one; setting the value it has does nothing.
  void SetMatching(bool value);

 protected:
  Routine MixEffect() override;
};
