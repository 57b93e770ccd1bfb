// The ladybird start-up booster: ten ladybirds of random colours fly in from outside the board.
#pragma once

#include "boosters/SUBooster.h"

class SUBoosterLadybird : public SUBooster {
 public:
  static constexpr float startDistance = 6;  // scene units from the world origin where each one appears

  SUBoosterLadybird() : SUBooster("ladybird", 10) {}

 protected:
  Routine HandOut() override;
};
