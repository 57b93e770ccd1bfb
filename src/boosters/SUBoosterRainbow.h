// The rainbow start-up booster: four rainbow hearts over the level.
#pragma once

#include "boosters/SUBooster.h"

class SUBoosterRainbow : public SUBooster {
 public:
  SUBoosterRainbow() : SUBooster("rainbow", 4) {}

 protected:
  Routine HandOut() override;
};
