// Chip values: what a chip, and everything it would destroy, is worth to the level's target. Match
// resolution and move search choose by these.
#include <algorithm>
#include <limits>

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

// Straight neighbour cells of a slot that carry a blocker of any kind.
int BlockedNeighbours(const Slot* slot) {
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

// Sugar drops waiting upstream of the chip standing on `start`, 10 each, and 100 when its fall ends in an
// exit. The walks are bounded by the slot count: gravity directions that form a loop would walk for ever.
int SugarValue(const Chip& chip, const Slot* start, const Chip::Exchange& exchange) {
  if (!start || chip.chipType == "SugarChip") return 0;
  const size_t longest = Slot::all.Count();
  int drops = 0;
  Slot* up = Next(*start, &SlotGravity::fallingDirection);
  for (size_t step = 0; up && step < longest; step++, up = Next(*up, &SlotGravity::fallingDirection)) {
    Chip* held = exchange.HeldAt(*up);
    if (!held) break;
    if (held->chipType == "SugarChip") drops++;
  }
  int value = 10 * drops;
  const Slot* down = start;
  for (size_t step = 0; down && step < longest; step++, down = Next(*down, &SlotGravity::gravityDirection))
    if (down->sugarDropSlot) return value + 100;
  return value;
}

bool StillToCollect(const Chip& chip) {
  SessionAssistant* session = SessionAssistant::main;
  if (!session || chip.id < 0 || chip.id >= static_cast<int>(session->countOfEachTargetCount.size())) return false;
  return session->countOfEachTargetCount[static_cast<size_t>(chip.id)] > 0;
}

bool KnownTarget(FieldTarget target) {
  switch (target) {
    case FieldTarget::None:
    case FieldTarget::Jelly:
    case FieldTarget::Block:
    case FieldTarget::Color:
    case FieldTarget::SugarDrop:
      return true;
  }
  return false;
}

// What destroying `d` on `at` adds for the level's target; `cellWorth` is CellWorth(at).
int Worth(const LevelProfile& level, const Chip& d, const Slot* at, int cellWorth, const Chip::Exchange& exchange) {
  switch (level.target) {
    case FieldTarget::None: return Chip::GetPotencial(d.powerId) + cellWorth;
    case FieldTarget::Color: return StillToCollect(d) ? 10 : 0;
    case FieldTarget::SugarDrop: return SugarValue(d, at, exchange);
    default: return cellWorth;
  }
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

Chip* Chip::Exchange::HeldAt(const Slot& slot) const {
  if (&slot == a && b) return b->GetChip();
  if (&slot == b && a) return a->GetChip();
  return slot.GetChip();
}

namespace {
// CellWorth by board position while a CellWorthMemo lives.
struct Memo {
  int depth = 0;
  int width = 0, height = 0;
  std::vector<int> worth;
  int* At(const Slot* slot) {
    if (depth == 0 || !slot || slot->x < 0 || slot->y < 0 || slot->x >= width || slot->y >= height) return nullptr;
    return &worth[static_cast<size_t>(slot->x) * static_cast<size_t>(height) + static_cast<size_t>(slot->y)];
  }
};
Memo memo;
constexpr int unknownWorth = std::numeric_limits<int>::min();

int CellWorthNow(Slot* slot);
}  // namespace

Chip::CellWorthMemo::CellWorthMemo() {
  if (memo.depth++ > 0) return;
  memo.width = memo.height = 0;
  for (const auto& [key, slot] : Slot::all) {
    memo.width = std::max(memo.width, slot->x + 1);
    memo.height = std::max(memo.height, slot->y + 1);
  }
  memo.worth.assign(static_cast<size_t>(memo.width) * static_cast<size_t>(memo.height), unknownWorth);
}

Chip::CellWorthMemo::~CellWorthMemo() { memo.depth--; }

int Chip::CellWorth(Slot* slot) {
  int* known = memo.At(slot);
  if (!known) return CellWorthNow(slot);
  if (*known == unknownWorth) *known = CellWorthNow(slot);
  return *known;
}

namespace {
int CellWorthNow(Slot* slot) { return Chip::CellWorth(slot, BlockedNeighbours(slot)); }
}  // namespace

int Chip::CellWorth(Slot* slot, int blockedNeighbours) {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return 0;
  switch (level->target) {
    case FieldTarget::None:
    case FieldTarget::Block: return 10 * blockedNeighbours;
    case FieldTarget::Jelly: return Jelly::GetPotention(slot) + 5 * blockedNeighbours;
    default: return 0;
  }
}

int Chip::SelfWorth(Slot* at, int cellWorth, const Exchange& exchange) const {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level || !KnownTarget(level->target)) return 1;
  return 1 + Worth(*level, *this, at, cellWorth, exchange);
}

namespace {
// The holders' view: the slot registry and the chips the slots hold.
class HeldCells final : public BlastCells {
 public:
  Chip* ChipAt(int x, int y) const override {
    Slot* slot = Slot::GetSlot(x, y);
    return slot ? slot->GetChip() : nullptr;
  }
  Slot* SlotOf(const Chip& chip) const override { return ::SlotOf(chip); }
  int CellWorth(Slot* slot) const override { return Chip::CellWorth(slot); }
  Chip::Exchange Exchanged() const override { return {}; }

 protected:
  void Visit(Scope scope, int index, Visitor visit) const override {
    // A loop per scope, so the chain's innermost loop tests only what its scope needs.
    auto each = [&visit](auto onSlot, auto onChip) {
      for (const auto& [key, slot] : Slot::all)
        if (onSlot(*slot))
          if (Chip* chip = slot->GetChip(); chip && onChip(*chip)) visit.call(visit.f, *slot, *chip);
    };
    auto anySlot = [](const Slot&) { return true; };
    auto anyChip = [](const Chip&) { return true; };
    switch (scope) {
      case Scope::Board: return each(anySlot, anyChip);
      case Scope::Row: return each([index](const Slot& s) { return s.y == index; }, anyChip);
      case Scope::Column: return each([index](const Slot& s) { return s.x == index; }, anyChip);
      case Scope::Colour: return each(anySlot, [index](const Chip& c) { return c.id == index; });
    }
  }
};

// The chain walk: a chip taken already ends it, so blasts that reach each other stop.
class DangerWalk final : public BlastSink {
 public:
  DangerWalk(std::vector<Chip*>& stack, const BlastCells& cells) : stack_(stack), cells_(cells) {}
  void Own(Chip& chip) override { Chip::AddDangered(stack_, &chip); }
  void Take(Chip& chip, bool follow) override {
    if (follow)
      chip.GetDangeredChips(stack_, cells_);
    else if (!chip.Dangered())
      Chip::AddDangered(stack_, &chip);
  }

 private:
  std::vector<Chip*>& stack_;
  const BlastCells& cells_;
};
}  // namespace

const BlastCells& BlastCells::Held() {
  static const HeldCells held;
  return held;
}

int Chip::GetPotencial() {
  // Values are worked out one at a time, so one list serves them all.
  static std::vector<Chip*> danger;
  return GetPotencial(danger, BlastCells::Held());
}

int Chip::GetPotencial(std::vector<Chip*>& danger, const BlastCells& cells) {
  danger.clear();
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return 1;
  GetDangeredChips(danger, cells);
  if (!KnownTarget(level->target)) return 1;
  const Exchange exchange = cells.Exchanged();
  int value = 1;
  for (Chip* d : danger) {
    Slot* at = cells.SlotOf(*d);
    value += Worth(*level, *d, at, cells.CellWorth(at), exchange);
  }
  return value;
}

Chip::Reach Chip::DangerReach() const {
  switch (powerId) {
    case 0:  // a plain chip
    case 5:  // a ladybird flies off with only itself
      return Reach::Itself;
    case 1:  // bomb
    case 2:  // cross bomb
    case 3:  // colour bomb
    case 4:  // rainbow heart
      return Reach::Blast;
    default:
      return Reach::Nothing;
  }
}

void Chip::AddDangered(std::vector<Chip*>& stack, Chip* chip) {
  chip->dangerWalk_ = dangerWalk;
  stack.push_back(chip);
}

std::vector<Chip*>& Chip::GetDangeredChips(std::vector<Chip*>& stack) {
  return GetDangeredChips(stack, BlastCells::Held());
}

std::vector<Chip*>& Chip::GetDangeredChips(std::vector<Chip*>& stack, const BlastCells& cells) {
  // Chips are marked as they are taken instead of being looked for in the list; an empty list starts a
  // new set.
  if (stack.empty())
    dangerWalk++;
  else if (Dangered())
    return stack;
  dangerWalk_ = dangerWalk;
  switch (DangerReach()) {
    case Reach::Itself:
      AddDangered(stack, this);
      break;
    case Reach::Blast:
      if (BlastArea* blast = GetComponent<BlastArea>()) {
        DangerWalk walk(stack, cells);
        blast->Reach(cells, walk);
      }
      break;
    case Reach::Nothing:
      break;
  }
  return stack;
}
