// The chip side of a swipe: find the neighbour and hand both chips to the swap animation.
#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

void Chip::Swap(Chip* chip, Side side) {
  SlotForChip* holder = chip ? chip->parentSlot.Get() : nullptr;
  // A wall cuts the link, so there is no neighbour to swap with through it.
  Slot* neighbour = holder ? (*holder)[side] : nullptr;
  if (!neighbour || !SessionAssistant::main || !SessionAssistant::main->isPlaying || !AnimationAssistant::main) return;
  // An empty neighbour is passed on as none; the swap refuses it.
  AnimationAssistant::main->SwapTwoItem(chip, neighbour->GetChip(), false);
}
