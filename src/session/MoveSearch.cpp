// Move search: every swap of two neighbouring chips that would make a match or set off two special pieces,
// with what it would achieve. Swaps are tried on the colour grid (MoveGrid), special pieces valued there on
// the board the swap would leave; only a board in motion, or one with slots off the grid, is tried in the
// holders.
#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/MatchScan.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pieces/BombMixEffect.h"
#include "session/MoveGrid.h"
#include "session/SessionAssistant.h"

namespace {
using Move = SessionAssistant::Move;
using Solution = SessionAssistant::Solution;

constexpr int pairBonus = 100;  // two special pieces that set each other off

// A swap is tried in the holders for real, so the scans see the board they would see after it; the chips
// keep their place on screen. The second call undoes the first.
void ExchangeHeld(SlotForChip* a, SlotForChip* b) {
  Chip* first = a ? a->GetChip() : nullptr;
  Chip* second = b ? b->GetChip() : nullptr;
  if (!first || !second) return;
  a->SetChip(second);
  b->SetChip(first);
}

// Taking a new holder recomputes a chip's local transform from its world one, which is not exact under a
// scaled or turned board and moves it to the end of the holder's children. A tried swap puts back what it
// found, so searching never nudges a chip.
struct HeldPose {
  Transform* t = nullptr;
  Vector3 position;
  float rotation = 0;
  Vector3 scale;
  int sibling = 0;

  explicit HeldPose(Chip* chip) {
    if (!chip) return;
    t = &chip->transform();
    position = t->localPosition;
    rotation = t->localRotation;
    scale = t->localScale;
    sibling = t->GetSiblingIndex();
  }
  void Restore() const {
    if (!t) return;
    t->localPosition = position;
    t->localRotation = rotation;
    t->localScale = scale;
    if (t->GetSiblingIndex() != sibling) t->SetSiblingIndex(sibling);
  }
};

using Scans = MoveGrid::Scans;

// Scratch kept between searches: a search allocates none of it once the board size has been seen, but for
// the list it returns.
struct Scratch {
  MoveGrid grid;
  Solution first, second, trial;
  std::vector<Move> moves;
  std::vector<int> codes;
};
Scratch& Kept() {
  static Scratch scratch;
  return scratch;
}

// The holder's better solution: the line, unless the square is worth strictly more.
std::optional<Solution> BestAt(const SlotForChip& holder, Scans scans, Scratch& scratch) {
  Chip* origin = holder.GetChip();
  if (!holder.slot || !origin || origin->id < 0 || !origin->IsMatcheble()) return std::nullopt;
  if (!MatchScan::Best(MatchScan::Held{}, *origin, holder.slot->x, holder.slot->y, scans.line, scans.square,
                       scratch.first, scratch.trial))
    return std::nullopt;
  return scratch.first;
}

// A pair is tried only when both cells are slots without a block, their chip codes differ and no wall parts
// them. Walls elsewhere do not matter: the scans look cells up by position. The board's grids are read once
// per search into `codes`, column by column: the chip code of an open cell, `closed` for any other.
constexpr int closed = std::numeric_limits<int>::min();
void ReadCodes(const Field& field, int w, int h, std::vector<int>& codes) {
  codes.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int x = 0; x < w; x++) {
    const auto& slots = field.slots[x];
    const auto& blocks = field.blocks[x];
    const auto& chips = field.chips[x];
    for (int y = 0; y < h; y++)
      codes[static_cast<size_t>(x * h + y)] = slots[y] && blocks[y] < 1 ? chips[y] : closed;
  }
}
bool Examined(int first, int second, bool walled) {
  return !walled && first != closed && second != closed && first != second;
}

// The swap tried in the holders for real, as the rules describe it; the scratch grid holds the board
// unexchanged.
std::optional<Move> InHolders(Scratch& scratch, int x, int y, int x2, int y2, Scans atFirst, Scans atSecond,
                              int pair) {
  MoveGrid& grid = scratch.grid;
  MoveGrid::Cell& a = grid.At(x, y);
  MoveGrid::Cell& b = grid.At(x2, y2);
  const bool exchanged = a.chip && b.chip;
  HeldPose poseA(a.chip), poseB(b.chip);
  if (exchanged) ExchangeHeld(a.holder, b.holder);
  std::optional<Solution> first = a.holder ? BestAt(*a.holder, atFirst, scratch) : std::nullopt;
  std::optional<Solution> second = b.holder ? BestAt(*b.holder, atSecond, scratch) : std::nullopt;
  if (exchanged) ExchangeHeld(a.holder, b.holder);
  poseA.Restore();
  poseB.Restore();
  Move move{x, y, x2, y2, std::nullopt, (first ? first->potential : 0) + (second ? second->potential : 0) + pair};
  if (move.potencial <= 0) return std::nullopt;
  move.solution = second && (!first || second->potential > first->potential) ? std::move(second) : std::move(first);
  return move;
}
}  // namespace

void SessionAssistant::AnalizSwap(const Move& move) {
  auto holder = [](int x, int y) -> SlotForChip* {
    GameObject* go = GameObject::Find("Slot_" + std::to_string(x) + "x" + std::to_string(y));
    Slot* slot = go ? go->GetComponent<Slot>() : nullptr;
    return slot ? slot->slotForChip : nullptr;
  };
  ExchangeHeld(holder(move.fromX, move.fromY), holder(move.toX, move.toY));
}

std::vector<SessionAssistant::Move> SessionAssistant::FindMoves() {
  FieldAssistant* builder = FieldAssistant::main;
  const LevelProfile* level = LevelProfile::main.get();
  if (!builder || !builder->gameObject()->activeInHierarchy() || !level || !builder->field) return {};
  const Field& field = *builder->field;
  // The level's size bounds the search; a board built smaller must not be read past its edge.
  const int w = std::min(level->width, field.width), h = std::min(level->height, field.height);
  Scratch& scratch = Kept();
  MoveGrid& grid = scratch.grid;
  // The moves found are written over those of the last search: a move is large, its solution's chips kept
  // inline, and building one afresh would clear it all first.
  std::vector<Move>& moves = scratch.moves;
  size_t found = 0;
  auto next = [&moves, &found]() -> Move& {
    if (found == moves.size()) moves.emplace_back();
    return moves[found++];
  };
  auto add = [&next](int x, int y, int x2, int y2, int potencial) -> Move& {
    Move& move = next();
    move.fromX = x;
    move.fromY = y;
    move.toX = x2;
    move.toY = y2;
    move.potencial = potencial;
    return move;
  };
  // While chips move, whether one can match depends on where it is, which only the holders tell; so does a
  // slot outside the grid.
  const bool resting = gravity == 0;
  const bool complete = grid.Load(field.width, field.height, resting);
  const bool onGrid = complete && resting;
  // The holders work a cell's worth out once per search; the grid keeps its own.
  std::optional<Chip::CellWorthMemo> worths;
  if (!onGrid) worths.emplace();
  if (onGrid) grid.PrepareBlasts();
  grid.PrepareLooks(complete);

  // What follows the look reads the chips themselves; only a few pairs of a board get this far.
  auto tryPair = [&](int x, int y, int x2, int y2, MoveGrid::PairLook look) __attribute__((noinline)) {
    const Scans atFirst = look.First(), atSecond = look.Second();
    const bool exchanged = look.Exchanged();
    // No pair holds a plain chip, so only two special pieces are looked up, named as they stand after the
    // exchange.
    const int pair =
        look.Specials() && BombMixEffect::ContainsPair(grid.At(x2, y2).chip->chipType, grid.At(x, y).chip->chipType)
            ? pairBonus
            : 0;
    if (!atFirst.any() && !atSecond.any()) {
      // Only a known pair goes off without a line: any other swap without one is sent back, so calling it a
      // move would leave a board with nothing to play unshuffled for good.
      if (pair > 0) add(x, y, x2, y2, pair).solution.reset();
      return;
    }
    if (!onGrid) {
      if (std::optional<Move> move = InHolders(scratch, x, y, x2, y2, atFirst, atSecond, pair))
        next() = std::move(*move);
      return;
    }
    grid.Pair(x, y, x2, y2);
    if (exchanged) grid.Exchange();
    Chip* originA = grid.Origin(x, y);
    Chip* originB = grid.Origin(x2, y2);
    const bool first =
        originA && MatchScan::Best(grid, *originA, x, y, atFirst.line, atFirst.square, scratch.first, scratch.trial);
    const bool second = originB && MatchScan::Best(grid, *originB, x2, y2, atSecond.line, atSecond.square,
                                                   scratch.second, scratch.trial);
    if (exchanged) grid.Exchange();
    const int potencial = (first ? scratch.first.potential : 0) + (second ? scratch.second.potential : 0) + pair;
    if (potencial <= 0) return;
    Move& move = add(x, y, x2, y2, potencial);
    if (second && (!first || scratch.second.potential > scratch.first.potential))
      move.solution = scratch.second;
    else if (first)
      move.solution = scratch.first;
    else
      move.solution.reset();
  };
  auto examine = [&](int x, int y, int x2, int y2) {
    const MoveGrid::PairLook look = grid.Look(x, y, x2, y2, complete);
    if (look.Promising()) tryPair(x, y, x2, y2, look);
  };

  std::vector<int>& codes = scratch.codes;
  ReadCodes(field, w, h, codes);
  auto code = [&codes, h](int x, int y) { return codes[static_cast<size_t>(x * h + y)]; };
  auto across = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x + 1 < w && y < h && Examined(code(x, y), code(x + 1, y), field.wallsV[x][y]))
      examine(x, y, x + 1, y);
  };
  auto up = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y + 1 < h && Examined(code(x, y), code(x, y + 1), field.wallsH[x][y]))
      examine(x, y, x, y + 1);
  };
  if (grid.HasCandidates()) {
    // Only the pairs the bit boards name, in the same order.
    grid.ForCandidates(false, across);
    grid.ForCandidates(true, up);
  } else {
    for (int x = 0; x + 1 < w; x++)
      for (int y = 0; y < h; y++) across(x, y);
    for (int x = 0; x < w; x++)
      for (int y = 0; y + 1 < h; y++) up(x, y);
  }
  // One allocation for the list handed out, whatever its length.
  return std::vector<Move>(moves.begin(), moves.begin() + static_cast<std::ptrdiff_t>(found));
}
