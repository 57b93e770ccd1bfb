// Holding a chip: taking it over from another holder and crushing it; the line and square scans that
// start from the held chip.
#include "board/SlotForChip.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"

namespace {
using Solution = SessionAssistant::Solution;

// The chip at (x, y) when it can stand in a match of colour `id`. The scans look cells up by position,
// so a wall between two chips does not part them.
Chip* MatchingChipAt(int x, int y, int id) {
  Slot* slot = Slot::GetSlot(x, y);
  Chip* chip = slot ? slot->GetChip() : nullptr;
  if (!chip || (chip->id != id && chip->id != Chip::universalColor) || !chip->IsMatcheble()) return nullptr;
  return chip;
}

// The eight cells around (x, y), each looked up once: the four squares share them.
class Neighbours {
 public:
  Neighbours(int x, int y, int id) : x_(x), y_(y), id_(id) {}
  Chip* At(Side side) {
    size_t i = static_cast<size_t>(SideValue(side));
    if (!asked_[i]) {
      asked_[i] = true;
      found_[i] = MatchingChipAt(x_ + Utils::SideOffsetX(side), y_ + Utils::SideOffsetY(side), id_);
    }
    return found_[i];
  }

 private:
  int x_, y_, id_;
  std::array<bool, 9> asked_{};
  std::array<Chip*, 9> found_{};
};

Solution NewSolution(Chip& origin, int x, int y) {
  Solution s;
  s.id = origin.id;
  s.x = x;
  s.y = y;
  s.chips.push_back(&origin);
  return s;
}

void Finish(Solution& s) {
  s.count = static_cast<int>(s.chips.size());
  s.potential = 0;
  for (Chip* chip : s.chips) s.potential += chip->GetPotencial();
}

// Counts the matching chips outward from (x, y) on `side`, and appends them nearest first to `run`
// when given.
int Walk(std::vector<Chip*>* run, int x, int y, Side side, int id) {
  int dx = Utils::SideOffsetX(side), dy = Utils::SideOffsetY(side);
  for (int k = 1;; k++) {
    Chip* chip = MatchingChipAt(x + k * dx, y + k * dy, id);
    if (!chip) return k - 1;
    if (run) run->push_back(chip);
  }
}

// Counted first and collected only for a match: most cells of a board stand in none, and the whole
// board is scanned whenever it settles.
std::optional<Solution> LineScan(Chip& origin, int x, int y) {
  int id = origin.id;
  bool h = Walk(nullptr, x, y, Side::Right, id) + Walk(nullptr, x, y, Side::Left, id) >= 2;
  bool v = Walk(nullptr, x, y, Side::Top, id) + Walk(nullptr, x, y, Side::Bottom, id) >= 2;
  if (!h && !v) return std::nullopt;
  Solution s = NewSolution(origin, x, y);
  s.h = h;
  s.v = v;
  if (h)
    for (Side side : {Side::Right, Side::Left}) Walk(&s.chips, x, y, side, id);
  if (v)
    for (Side side : {Side::Top, Side::Bottom}) Walk(&s.chips, x, y, side, id);
  Finish(s);
  return s;
}

std::optional<Solution> SquareScan(Chip& origin, int x, int y) {
  if (SessionAssistant::main && !SessionAssistant::main->squareCombination) return std::nullopt;
  std::vector<Chip*> set;
  Neighbours around(x, y, origin.id);
  for (Side side : Utils::straightSides) {
    // Each straight side names the square that lies clockwise of it.
    std::array<Chip*, 3> corner{};
    bool whole = true;
    for (int turn = 0; turn < 3 && whole; turn++) {
      corner[static_cast<size_t>(turn)] = around.At(Utils::RotateSide(side, turn));
      whole = corner[static_cast<size_t>(turn)] != nullptr;
    }
    if (!whole) continue;
    for (Chip* chip : corner)
      if (std::find(set.begin(), set.end(), chip) == set.end()) set.push_back(chip);
  }
  if (set.size() < 3) return std::nullopt;
  Solution s = NewSolution(origin, x, y);
  s.q = true;
  s.chips.insert(s.chips.end(), set.begin(), set.end());
  Finish(s);
  return s;
}

// The held chip when a scan may start from it.
Chip* ScanOrigin(const SlotForChip& holder) {
  Chip* chip = holder.GetChip();
  if (!holder.slot || !chip || chip->id < 0 || !chip->IsMatcheble()) return nullptr;
  return chip;
}

// A universal origin plays each colour in turn; the best trial wins, the first among equals. The origin
// gets its own colour back before anything else can see the one it was tried as.
template <class Trial>
std::optional<Solution> BestColour(Chip& origin, Trial trial) {
  std::optional<Solution> best;
  auto keep = [&best](std::optional<Solution> found) {
    if (found && (!best || found->potential > best->potential)) best = std::move(found);
  };
  for (int colour = 0; colour < static_cast<int>(Chip::chipTypes.size()); colour++) {
    origin.id = colour;
    trial(keep);
  }
  origin.id = Chip::universalColor;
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

std::optional<SessionAssistant::Solution> SlotForChip::MatchAnaliz() const {
  Chip* origin = ScanOrigin(*this);
  if (!origin) return std::nullopt;
  int x = slot->x, y = slot->y;
  if (origin->id != Chip::universalColor) return LineScan(*origin, x, y);
  return BestColour(*origin, [&](auto keep) {
    keep(LineScan(*origin, x, y));
    keep(SquareScan(*origin, x, y));
  });
}

std::optional<SessionAssistant::Solution> SlotForChip::MatchSquareAnaliz() const {
  Chip* origin = ScanOrigin(*this);
  if (!origin) return std::nullopt;
  int x = slot->x, y = slot->y;
  if (origin->id != Chip::universalColor) return SquareScan(*origin, x, y);
  return BestColour(*origin, [&](auto keep) { keep(SquareScan(*origin, x, y)); });
}
