// Holding a chip: taking it over from another holder and crushing it.
#include "board/SlotForChip.h"

#include "board/Chip.h"
#include "board/Slot.h"
#include "engine/core/GameObject.h"

void SlotForChip::Awake() {
  slot = GetComponent<Slot>();
  if (slot) slot->slotForChip = this;
}

Chip* SlotForChip::GetChip() const { return chip.Get(); }

void SlotForChip::SetChip(Chip* c) {
  if (!c) return;
  // The chip held before is let go, not destroyed: its new holder or its own routine decides its fate.
  if (Chip* held = chip.Get()) held->parentSlot = {};
  chip = c;
  c->transform().SetParent(&transform(), true);
  SlotForChip* old = c->parentSlot.Get();
  // Only a holder that still holds this chip lets it go: one that dropped it already (a crushed chip a
  // blocker shielded) may hold a newer chip by now.
  if (old && old->chip == c) {
    old->chip = {};
    if (old->slot) old->slot->WriteField(&Field::chips, -1);
  }
  c->parentSlot = this;
  if (slot) slot->WriteField(&Field::chips, c->id);
}

void SlotForChip::CrushChip() {
  Chip* c = chip.Get();
  if (!c) return;
  c->DestroyChip();
  chip = {};
}

Slot* SlotForChip::operator[](Side side) const { return slot ? (*slot)[side] : nullptr; }
