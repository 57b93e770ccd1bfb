// The line and square scans from one chip, over any view of the board's cells: the holders as they stand
// (SlotForChip) or the move search's colour grid with two chips exchanged in thought. A view offers
//   Chip* Matching(int x, int y, int id) const  the chip at (x, y) when it may stand in a match of colour id
//   int Value(Chip& chip, int x, int y) const   what the chip found at (x, y) is worth there
// The scans look cells up by position, so a wall between two chips does not part them. Results go into
// caller-owned solutions, so a search can reuse their lists.
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "session/SessionAssistant.h"

namespace MatchScan {
using Solution = SessionAssistant::Solution;

// A chip found at (x, y) joins the solution with its worth.
template <class Cells>
void Add(const Cells& cells, Solution& s, Chip& chip, int x, int y) {
  s.chips.push_back(&chip);
  s.potential += cells.Value(chip, x, y);
}

// The matching chips outward from a cell on one side, nearest first. A walk is counted before its chips
// are wanted, so it keeps what it found; past `kept` (longer than any board's side) it only counts.
struct Run {
  static constexpr int kept = 16;
  int count = 0;
  std::array<Chip*, kept> chips;
};

template <class Cells>
void Walk(const Cells& cells, Run& run, int x, int y, Side side, int id) {
  const int dx = Utils::SideOffsetX(side), dy = Utils::SideOffsetY(side);
  run.count = 0;
  for (int k = 1;; k++) {
    Chip* chip = cells.Matching(x + k * dx, y + k * dy, id);
    if (!chip) return;
    if (run.count < Run::kept) run.chips[static_cast<size_t>(run.count)] = chip;
    run.count++;
  }
}

// Adds a walk's chips to the solution, nearest first.
template <class Cells>
void Collect(const Cells& cells, Solution& s, const Run& run, int x, int y, Side side, int id) {
  const int dx = Utils::SideOffsetX(side), dy = Utils::SideOffsetY(side);
  for (int k = 1; k <= run.count; k++) {
    Chip* chip = k <= Run::kept ? run.chips[static_cast<size_t>(k - 1)] : cells.Matching(x + k * dx, y + k * dy, id);
    Add(cells, s, *chip, x + k * dx, y + k * dy);
  }
}

template <class Cells>
void Start(const Cells& cells, Solution& s, Chip& origin, int x, int y) {
  s.id = origin.id;
  s.x = x;
  s.y = y;
  s.h = s.v = s.q = false;
  s.chips.clear();
  s.potential = 0;
  Add(cells, s, origin, x, y);
}

// Counted first and collected only for a match: most cells of a board stand in none.
template <class Cells>
bool Line(const Cells& cells, Chip& origin, int x, int y, Solution& s) {
  const int id = origin.id;
  static constexpr std::array<Side, 4> sides = {Side::Right, Side::Left, Side::Top, Side::Bottom};
  std::array<Run, 4> runs;
  for (size_t i = 0; i < 2; i++) Walk(cells, runs[i], x, y, sides[i], id);
  const bool h = runs[0].count + runs[1].count >= 2;
  for (size_t i = 2; i < 4; i++) Walk(cells, runs[i], x, y, sides[i], id);
  const bool v = runs[2].count + runs[3].count >= 2;
  if (!h && !v) return false;
  Start(cells, s, origin, x, y);
  s.h = h;
  s.v = v;
  for (size_t i = 0; i < 4; i++)
    if (i < 2 ? h : v) Collect(cells, s, runs[i], x, y, sides[i], id);
  s.count = static_cast<int>(s.chips.size());
  return true;
}

template <class Cells>
bool Square(const Cells& cells, Chip& origin, int x, int y, Solution& s) {
  if (SessionAssistant::main && !SessionAssistant::main->squareCombination) return false;
  // The eight cells around, each looked up once: the four squares share them.
  std::array<bool, 9> asked{};
  std::array<Chip*, 9> found{};
  auto around = [&](Side side) {
    const size_t i = static_cast<size_t>(SideValue(side));
    if (!asked[i]) {
      asked[i] = true;
      found[i] = cells.Matching(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side), origin.id);
    }
    return found[i];
  };
  bool started = false;
  for (Side side : Utils::straightSides) {
    // Each straight side names the square that lies clockwise of it.
    std::array<Chip*, 3> corner{};
    bool whole = true;
    for (int turn = 0; turn < 3 && whole; turn++) {
      corner[static_cast<size_t>(turn)] = around(Utils::RotateSide(side, turn));
      whole = corner[static_cast<size_t>(turn)] != nullptr;
    }
    if (!whole) continue;
    if (!started) Start(cells, s, origin, x, y);
    started = true;
    for (int turn = 0; turn < 3; turn++) {
      Chip* chip = corner[static_cast<size_t>(turn)];
      const Side at = Utils::RotateSide(side, turn);
      if (std::find(s.chips.begin() + 1, s.chips.end(), chip) == s.chips.end())
        Add(cells, s, *chip, x + Utils::SideOffsetX(at), y + Utils::SideOffsetY(at));
    }
  }
  if (!started || s.chips.size() < 4) return false;
  s.q = true;
  s.count = static_cast<int>(s.chips.size());
  return true;
}

// The board as its holders hold it now.
struct Held {
  Chip* Matching(int x, int y, int id) const {
    Slot* slot = Slot::GetSlot(x, y);
    Chip* chip = slot ? slot->GetChip() : nullptr;
    if (!chip || (chip->id != id && chip->id != Chip::universalColor) || !chip->IsMatcheble()) return nullptr;
    return chip;
  }
  int Value(Chip& chip, int, int) const { return chip.GetPotencial(); }
};

// `trial` into `best` when it is worth strictly more, or when `best` holds nothing yet.
inline void Keep(bool found, bool& any, Solution& best, Solution& trial) {
  if (!found || (any && trial.potential <= best.potential)) return;
  std::swap(best, trial);
  any = true;
}

// The better solution from the origin: the line unless the square is worth strictly more. A universal
// origin plays each colour in turn, lines and squares alike when lines are asked for; the best trial wins,
// the first among equals, and the origin gets its own colour back before anything else can see the one it
// was tried as. `trial` is scratch.
template <class Cells>
bool Best(const Cells& cells, Chip& origin, int x, int y, bool line, bool square, Solution& best, Solution& trial) {
  bool any = false;
  if (origin.id != Chip::universalColor) {
    // The line goes straight into `best`, which a failed scan leaves as it was.
    if (line) any = Line(cells, origin, x, y, best);
    if (square) Keep(Square(cells, origin, x, y, trial), any, best, trial);
    return any;
  }
  if (!line && !square) return false;
  for (int colour = 0; colour < static_cast<int>(Chip::chipTypes.size()); colour++) {
    origin.id = colour;
    if (line) Keep(Line(cells, origin, x, y, trial), any, best, trial);
    Keep(Square(cells, origin, x, y, trial), any, best, trial);
  }
  origin.id = Chip::universalColor;
  return any;
}
}  // namespace MatchScan
