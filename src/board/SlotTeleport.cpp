// Resolving a teleport's target and sending resting chips through it.
#include "board/SlotTeleport.h"

#include <cmath>

#include "board/Chip.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"

void SlotTeleport::Awake() {
  slot = GetComponent<Slot>();
  // Whichever of the slot and this wakes second completes the link.
  if (slot) slot->slotTeleport = this;
}

void SlotTeleport::OnDestroy() {
  if (slot && slot->slotTeleport == this) slot->slotTeleport = nullptr;
}

int2 SlotTeleport::ConvertIDtoPosition(int teleportID) {
  int row = static_cast<int>(std::floor((teleportID - 1) / static_cast<double>(LevelProfile::maxSize)));
  int height = LevelProfile::main ? LevelProfile::main->height : 0;
  return {teleportID - 1 - LevelProfile::maxSize * row, height - 1 - row};
}

void SlotTeleport::Initialize() {
  if (!enabled()) return;
  int2 position = ConvertIDtoPosition(targetID);
  target = Slot::GetSlot(position.x, position.y);
  if (target) return;
  // Id 0 lands here too: its cell lies above the board. Unlinked at once, so the shadows see no teleport
  // before the removal takes effect at the end of the frame.
  if (slot && slot->slotTeleport == this) slot->slotTeleport = nullptr;
  GameObject::Destroy(this);
}

void SlotTeleport::Update() {
  SessionAssistant* session = SessionAssistant::main;
  Slot* to = target.Get();
  if (!to || !slot || !session || !session->CanIGravity()) return;
  Chip* chip = slot->GetChip();
  if (!chip || to->GetChip() || slot->GetBlock() || to->GetBlock()) return;
  if (!Chip::SitsOn(chip->transform(), slot->transform())) return;
  float now = static_cast<float>(Time::time);
  if (now < lastTime + delay) return;
  lastTime = now;
  if (AnimationAssistant::main) AnimationAssistant::main->TeleportChip(chip, to);
}
