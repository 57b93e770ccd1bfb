// What every blocker kind shares: the one-hit-per-event rule and giving its slot back.
#include "board/BlockInterface.h"

#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "session/SessionAssistant.h"

namespace {
int CurrentEvent() { return SessionAssistant::main ? SessionAssistant::main->eventCount : 0; }
}  // namespace

void BlockInterface::OnDestroy() {
  if (slot && slot->GetBlock() == this) slot->SetBlock(nullptr);
}

void BlockInterface::RecordEvent() { eventCountBorn = CurrentEvent(); }

bool BlockInterface::CountHit(bool force) {
  if (!force && eventCountBorn == CurrentEvent()) return false;
  RecordEvent();
  return true;
}

void BlockInterface::FreeSlot() {
  if (!slot) return;
  slot->gravity = true;
  if (slot->GetBlock() == this) slot->SetBlock(nullptr);
  // Falls the blocker stopped may reach further now.
  SlotGravity::Reshading();
}
