// One unit of the bombs booster.
#include "boosters/SUBoosterBombs.h"

#include "board/FieldAssistant.h"
#include "boosters/BoardQuiet.h"

// Places the bomb, lets the board come to rest, then places the cross bomb, looking the field up
// afresh after the wait.
Routine SUBoosterBombs::HandOut() {
  if (FieldAssistant::main) FieldAssistant::main->AddPowerup("SimpleBomb");
  co_await WaitForQuietBoard(quietHold);
  if (FieldAssistant::main) FieldAssistant::main->AddPowerup("CrossBomb");
}
