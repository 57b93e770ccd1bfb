// Match resolution: from overlapping solutions it accepts disjoint ones, best potential first, scores and
// destroys their chips, hits what lies beside and under them, and makes the special pieces the rules ask for.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/Log.h"
#include "session/SessionAssistant.h"

namespace {
using Solution = SessionAssistant::Solution;
using Combinations = SessionAssistant::Combinations;

Slot* SlotOf(const Chip& chip) {
  SlotForChip* holder = chip.parentSlot.Get();
  return holder ? holder->slot : nullptr;
}

// Stable like std::stable_sort, without its scratch buffer: the lists sorted here are a wave's solutions
// and one solution's chips, a few dozen at most.
template <class List, class Before>
void StableSort(List& list, Before before) {
  for (size_t i = 1; i < list.size(); ++i) {
    if (!before(list[i], list[i - 1])) continue;
    auto moving = std::move(list[i]);
    size_t j = i;
    for (; j > 0 && before(moving, list[j - 1]); --j) list[j] = std::move(list[j - 1]);
    list[j] = std::move(moving);
  }
}

// The cells that still hold a chip no accepted solution has taken; filled afresh for every call, into
// storage the caller keeps.
class FreeCells {
 public:
  FreeCells(int width, int height, std::vector<bool>&& storage)
      : width_(std::max(width, 0)), height_(std::max(height, 0)), free_(std::move(storage)) {
    free_.assign(static_cast<size_t>(width_ * height_), false);
    for (const auto& [key, slot] : Slot::all)
      if (Inside(slot->x, slot->y) && slot->GetChip()) free_[Index(slot->x, slot->y)] = true;
  }

  // Takes every cell of the solution's chips when all of them are free; otherwise takes none.
  bool Take(const Solution& s) {
    for (Chip* chip : s.chips) {
      Slot* slot = SlotOf(*chip);
      if (!slot || !Inside(slot->x, slot->y) || !free_[Index(slot->x, slot->y)]) return false;
    }
    for (Chip* chip : s.chips) {
      Slot* slot = SlotOf(*chip);
      free_[Index(slot->x, slot->y)] = false;
    }
    return true;
  }
  std::vector<bool>&& Release() { return std::move(free_); }

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  size_t Index(int x, int y) const { return static_cast<size_t>(x * height_ + y); }

  int width_;
  int height_;
  std::vector<bool> free_;
};

// Scores and destroys the solution's chips in order. A chip of another colour, or one that has left its
// slot, is passed over; one that is no longer ready ends the walk and the rest stay on the board.
void DestroyMatched(const Solution& s) {
  // 2^(n - 3) / n points units per chip, in single precision as the points table was worked out.
  const float value = s.count > 0 ? std::exp2(static_cast<float>(s.count - 3)) / static_cast<float>(s.count) : 0.f;
  FieldAssistant* field = FieldAssistant::main;
  for (Chip* chip : s.chips) {
    Slot* slot = SlotOf(*chip);
    if (!slot || (chip->id != s.id && chip->id != Chip::universalColor)) continue;
    if (!chip->IsMatcheble()) break;
    chip->SetScore(value);
    // A chip under a blocker only hits that blocker (through DestroyChip), not its neighbours.
    if (field && !slot->GetBlock()) field->BlockCrush(slot->x, slot->y, true, false);
    chip->DestroyChip();
    if (field && slot->GetJelly()) field->JellyCrush(slot->x, slot->y);
  }
}

bool Fits(const Combinations& rule, const Solution& s) {
  if (rule.square) return s.q;
  return (!rule.horizontal || s.h) && (!rule.vertical || s.v) && s.count >= rule.minCount;
}

void WriteTag(const std::string& tag) {
  if (tag == "Tag1") Log::Write("Tag 1 combination...");
  else if (tag == "Tag2") Log::Write("Tag 2 combination...");
  else if (tag == "Tag3") Log::Write("Tag 3 combination...");
}

// The plain chip that moved last still in its slot: the new piece takes its place. Chips are sorted
// by movement id first.
Slot* PieceSlot(const Solution& s) {
  for (Chip* chip : s.chips)
    if (chip->chipType == "SimpleChip")
      if (Slot* slot = SlotOf(*chip)) return slot;
  return nullptr;
}
}  // namespace

void SessionAssistant::MatchSolutions(std::vector<Solution>& list) {
  if (!isPlaying) return;
  StableSort(list, [](const Solution& a, const Solution& b) { return a.potential > b.potential; });

  // Lists kept between waves, taken out while in use so a nested call could never share them.
  static std::vector<bool> spareCells;
  static std::vector<Solution*> spareAccepted;
  FreeCells free(FieldAssistant::width(), FieldAssistant::height(), std::move(spareCells));
  std::vector<Solution*> accepted = std::move(spareAccepted);
  accepted.clear();
  for (Solution& s : list)
    if (free.Take(s)) accepted.push_back(&s);
  spareCells = free.Release();

  for (Solution* s : accepted) {
    eventCount++;
    DestroyMatched(*s);
    StableSort(s->chips, [](const Chip* a, const Chip* b) { return a->movementID > b->movementID; });
    for (const Combinations& rule : combinations) {
      if (!Fits(rule, *s)) continue;
      WriteTag(rule.tag);
      // Without a plain chip no later rule can place a piece either; each still writes its tag.
      Slot* slot = PieceSlot(*s);
      if (!slot) continue;
      if (FieldAssistant::main)
        FieldAssistant::main->GetNewBomb(slot->x, slot->y, rule.powerup, slot->transform().position(), s->id);
      break;
    }
  }
  spareAccepted = std::move(accepted);
}
