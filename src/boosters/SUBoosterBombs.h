// The bombs start-up booster: four times a bomb and then a cross bomb on random plain chips.
#pragma once

#include "boosters/SUBooster.h"

class SUBoosterBombs : public SUBooster {
 public:
  SUBoosterBombs() : SUBooster("bombs", 4) {}

 protected:
  Routine HandOut() override;
};
