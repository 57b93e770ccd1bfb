// One unit of the rainbow booster.
#include "boosters/SUBoosterRainbow.h"

#include "board/FieldAssistant.h"

Routine SUBoosterRainbow::HandOut() {
  if (FieldAssistant::main) FieldAssistant::main->AddPowerup("RainbowHeart");
  co_return;
}
