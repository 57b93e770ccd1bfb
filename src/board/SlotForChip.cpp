// Holding a chip: taking it over from another holder and crushing it; the line and square scans that
// start from the held chip.
#include "board/SlotForChip.h"

#include "board/Chip.h"
#include "board/MatchScan.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"

namespace {
using Solution = SessionAssistant::Solution;

// The held chip when a scan may start from it.
Chip* ScanOrigin(const SlotForChip& holder) {
  Chip* chip = holder.GetChip();
  if (!holder.slot || !chip || chip->id < 0 || !chip->IsMatcheble()) return nullptr;
  return chip;
}

std::optional<Solution> BestFrom(const SlotForChip& holder, bool line, bool square) {
  Chip* origin = ScanOrigin(holder);
  if (!origin) return std::nullopt;
  Solution best, trial;
  if (!MatchScan::Best(MatchScan::Held{}, *origin, holder.slot->x, holder.slot->y, line, square, best, trial))
    return std::nullopt;
  return best;
}
}  // namespace

void SlotForChip::Awake() {
  slot = GetComponent<Slot>();
  if (slot) slot->slotForChip = this;
}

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
    if (old->slot) {
      old->slot->WriteField(&Field::chips, -1);
      old->slot->WakeAround();
    }
  }
  c->parentSlot = this;
  c->Wake();
  if (slot) {
    slot->WriteField(&Field::chips, c->id);
    slot->WakeAround();
  }
}

void SlotForChip::CrushChip() {
  Chip* c = chip.Get();
  if (!c) return;
  c->DestroyChip();
  chip = {};
  if (slot) slot->WakeAround();
}

Slot* SlotForChip::operator[](Side side) const { return slot ? (*slot)[side] : nullptr; }

std::optional<SessionAssistant::Solution> SlotForChip::MatchAnaliz() const { return BestFrom(*this, true, false); }

std::optional<SessionAssistant::Solution> SlotForChip::MatchSquareAnaliz() const {
  return BestFrom(*this, false, true);
}
