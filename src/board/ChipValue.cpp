// Chip values: what a chip, and everything it would destroy, is worth to the level's target. Match
// resolution and move search choose by these.
#include <algorithm>

#include "board/BlastArea.h"
#include "board/Chip.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/Utils.h"
#include "pieces/Jelly.h"
#include "session/SessionAssistant.h"

namespace {
Slot* SlotOf(const Chip& chip) {
  SlotForChip* holder = chip.parentSlot.Get();
  return holder ? holder->slot : nullptr;
}

// Straight neighbour cells of the chip's slot that carry a blocker of any kind.
int BlockedNeighbours(const Chip& chip) {
  Slot* slot = SlotOf(chip);
  if (!slot) return 0;
  int count = 0;
  for (Side side : Utils::straightSides) {
    Slot* near = Slot::GetSlot(slot->x + Utils::SideOffsetX(side), slot->y + Utils::SideOffsetY(side));
    if (near && near->GetBlock()) count++;
  }
  return count;
}

// The next slot along a slot's own direction (where its chips come from, or where they fall to).
Slot* Next(const Slot& slot, Side SlotGravity::*direction) {
  return slot.slotGravity ? slot[slot.slotGravity->*direction] : nullptr;
}

// Sugar drops waiting upstream of the chip, 10 each, and 100 when the chip's fall ends in an exit.
// The walks are bounded by the slot count: gravity directions that form a loop would walk for ever.
int SugarValue(const Chip& chip) {
  Slot* start = SlotOf(chip);
  if (!start || chip.chipType == "SugarChip") return 0;
  const size_t longest = Slot::all.Count();
  int drops = 0;
  Slot* up = Next(*start, &SlotGravity::fallingDirection);
  for (size_t step = 0; up && step < longest; step++, up = Next(*up, &SlotGravity::fallingDirection)) {
    Chip* held = up->GetChip();
    if (!held) break;
    if (held->chipType == "SugarChip") drops++;
  }
  int value = 10 * drops;
  Slot* down = start;
  for (size_t step = 0; down && step < longest; step++, down = Next(*down, &SlotGravity::gravityDirection))
    if (down->sugarDropSlot) return value + 100;
  return value;
}

bool StillToCollect(const Chip& chip) {
  SessionAssistant* session = SessionAssistant::main;
  if (!session || chip.id < 0 || chip.id >= static_cast<int>(session->countOfEachTargetCount.size())) return false;
  return session->countOfEachTargetCount[static_cast<size_t>(chip.id)] > 0;
}
}  // namespace

int Chip::GetPotencial(int i) {
  switch (i) {
    case 0: return 1;
    case 1: return 7;
    case 2:
    case 3: return 12;
    case 4: return 30;
    default: return 0;
  }
}

int Chip::GetPotencial() {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return 1;
  std::vector<Chip*> danger;
  GetDangeredChips(danger);
  int value = 1;
  for (Chip* d : danger) {
    switch (level->target) {
      case FieldTarget::None:
        value += GetPotencial(d->powerId) + 10 * BlockedNeighbours(*d);
        break;
      case FieldTarget::Jelly:
        value += Jelly::GetPotention(SlotOf(*d)) + 5 * BlockedNeighbours(*d);
        break;
      case FieldTarget::Block:
        value += 10 * BlockedNeighbours(*d);
        break;
      case FieldTarget::Color:
        if (StillToCollect(*d)) value += 10;
        break;
      case FieldTarget::SugarDrop:
        value += SugarValue(*d);
        break;
      default:
        return 1;
    }
  }
  return value;
}

std::vector<Chip*>& Chip::GetDangeredChips(std::vector<Chip*>& stack) {
  // A chip already in the set ends the chain, so blasts that reach each other stop.
  if (std::find(stack.begin(), stack.end(), this) != stack.end()) return stack;
  switch (powerId) {
    case 0:  // a plain chip
    case 5:  // a ladybird flies off with only itself
      stack.push_back(this);
      break;
    case 1:  // bomb
    case 2:  // cross bomb
    case 3:  // colour bomb
    case 4:  // rainbow heart
      if (BlastArea* blast = GetComponent<BlastArea>()) blast->AddDangeredChips(stack);
      break;
    default:
      break;
  }
  return stack;
}
