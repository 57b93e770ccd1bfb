// Move search: every swap of two neighbouring chips that would make a match or set off two special pieces,
// with what it would achieve, found by trying each swap in the holders and scanning the two cells.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "pieces/BombMixEffect.h"
#include "session/SessionAssistant.h"

namespace {
using Move = SessionAssistant::Move;
using Solution = SessionAssistant::Solution;

const std::string simpleChip = "SimpleChip";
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

// Which scans could find something at a cell.
struct Scans {
  bool line = false;
  bool square = false;
  bool any() const { return line || square; }
};

// The board's cells as the scans read them, loaded once per search so that most pairs are settled by their
// colours alone. Scratch memory kept between searches: a search allocates none of it once the board size
// has been seen.
class CellCache {
 public:
  struct Cell {
    SlotForChip* holder = nullptr;
    Chip* chip = nullptr;
    bool plain = true;  // a plain chip, or no chip: either way not a special piece
  };

  // False when a registered slot lies outside the grid: the scans could reach cells the cache never saw.
  bool Load(int w, int h) {
    h_ = h;
    stride_ = static_cast<size_t>(h) + 2 * pad;
    cells_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Cell{});
    ids_.assign((static_cast<size_t>(w) + 2 * pad) * stride_, -1);
    bool complete = true;
    for (const auto& [key, slot] : Slot::all) {
      if (slot->x < 0 || slot->y < 0 || slot->x >= w || slot->y >= h) {
        complete = false;
        continue;
      }
      Cell& cell = At(slot->x, slot->y);
      cell.holder = slot->slotForChip;
      cell.chip = slot->GetChip();
      cell.plain = !cell.chip || cell.chip->chipType == simpleChip;
      if (cell.chip) ids_[Padded(slot->x, slot->y)] = cell.chip->id;
    }
    return complete;
  }

  Cell& At(int x, int y) { return cells_[static_cast<size_t>(x) * static_cast<size_t>(h_) + static_cast<size_t>(y)]; }
  int Id(int x, int y) const { return ids_[Padded(x, y)]; }

  // Follows an exchange of the two cells' chips.
  void Exchange(int x, int y, int x2, int y2) {
    std::swap(At(x, y).chip, At(x2, y2).chip);
    std::swap(At(x, y).plain, At(x2, y2).plain);
    std::swap(ids_[Padded(x, y)], ids_[Padded(x2, y2)]);
  }

  // A scan from (x, y) for colour `id` can only find a line when two chips that join it line up with it on
  // one axis, and a square when one of the four squares around it joins it; readiness is not looked at.
  Scans Possible(int x, int y, int id) const {
    const size_t i = Padded(x, y), sx = stride_;
    auto joins = [this, id](size_t at) { return ids_[at] == id || ids_[at] == Chip::universalColor; };
    const bool r = joins(i + sx), l = joins(i - sx), t = joins(i + 1), b = joins(i - 1);
    Scans s;
    s.line = (r && (l || joins(i + 2 * sx))) || (l && joins(i - 2 * sx)) || (t && (b || joins(i + 2))) ||
             (b && joins(i - 2));
    s.square = (r && t && joins(i + sx + 1)) || (r && b && joins(i + sx - 1)) || (l && t && joins(i - sx + 1)) ||
               (l && b && joins(i - sx - 1));
    return s;
  }

 private:
  // Two cells of no chip around the board, so the walks need no bounds.
  static constexpr size_t pad = 2;
  size_t Padded(int x, int y) const {
    return (static_cast<size_t>(x) + pad) * stride_ + static_cast<size_t>(y) + pad;
  }

  int h_ = 0;
  size_t stride_ = 0;
  std::vector<Cell> cells_;
  std::vector<int> ids_;  // colour ids, -1 where there is no chip
};

CellCache& Scratch() {
  static CellCache cache;
  return cache;
}

// A universal chip plays every colour, so it is always scanned; so is every cell when the cache is incomplete.
Scans ScansAt(const CellCache& cells, int x, int y, bool complete) {
  const int id = cells.Id(x, y);
  if (id < 0) return {};
  if (!complete || id == Chip::universalColor) return {true, true};
  return cells.Possible(x, y, id);
}

// The holder's better solution: the line, unless the square is worth strictly more.
std::optional<Solution> BestAt(const SlotForChip& holder, Scans scans) {
  std::optional<Solution> line = scans.line ? holder.MatchAnaliz() : std::nullopt;
  std::optional<Solution> square = scans.square ? holder.MatchSquareAnaliz() : std::nullopt;
  if (square && (!line || square->potential > line->potential)) return square;
  return line;
}

// A pair is tried only when both cells are slots without a block, their chip codes differ and no wall parts
// them. Walls elsewhere do not matter: the scans look cells up by position.
bool Examined(const Field& field, int x, int y, int x2, int y2, bool walled) {
  return !walled && field.slots[x][y] && field.slots[x2][y2] && field.blocks[x][y] < 1 && field.blocks[x2][y2] < 1 &&
         field.chips[x][y] != field.chips[x2][y2];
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
  std::vector<Move> moves;
  FieldAssistant* builder = FieldAssistant::main;
  const LevelProfile* level = LevelProfile::main.get();
  if (!builder || !builder->gameObject()->activeInHierarchy() || !level || !builder->field) return moves;
  const Field& field = *builder->field;
  // The level's size bounds the search; a board built smaller must not be read past its edge.
  const int w = std::min(level->width, field.width), h = std::min(level->height, field.height);
  CellCache& cells = Scratch();
  const bool complete = cells.Load(field.width, field.height);

  auto examine = [&](int x, int y, int x2, int y2) {
    CellCache::Cell& a = cells.At(x, y);
    CellCache::Cell& b = cells.At(x2, y2);
    // The exchange happens only when both cells hold a chip; the cache follows it first, to tell whether any
    // scan could find something.
    const bool exchanged = a.chip && b.chip;
    if (exchanged) cells.Exchange(x, y, x2, y2);
    const Scans atFirst = ScansAt(cells, x, y, complete);
    const Scans atSecond = ScansAt(cells, x2, y2, complete);
    const bool neitherPlain = !a.plain && !b.plain;
    // No pair holds a plain chip, so only two special pieces are looked up.
    const int pair = neitherPlain && BombMixEffect::ContainsPair(a.chip->chipType, b.chip->chipType) ? pairBonus : 0;
    if (!atFirst.any() && !atSecond.any()) {
      if (exchanged) cells.Exchange(x, y, x2, y2);
      // Only a known pair goes off without a line: any other swap without one is sent back, so calling it a
      // move would leave a board with nothing to play unshuffled for good.
      if (pair > 0) moves.push_back({x, y, x2, y2, std::nullopt, pair});
      return;
    }
    HeldPose poseA(a.chip), poseB(b.chip);
    if (exchanged) ExchangeHeld(a.holder, b.holder);
    std::optional<Solution> first = a.holder ? BestAt(*a.holder, atFirst) : std::nullopt;
    std::optional<Solution> second = b.holder ? BestAt(*b.holder, atSecond) : std::nullopt;
    if (exchanged) {
      ExchangeHeld(a.holder, b.holder);
      cells.Exchange(x, y, x2, y2);
    }
    poseA.Restore();
    poseB.Restore();
    Move move{x, y, x2, y2, std::nullopt, (first ? first->potential : 0) + (second ? second->potential : 0) + pair};
    if (second && (!first || second->potential > first->potential))
      move.solution = std::move(second);
    else
      move.solution = std::move(first);
    if (move.potencial > 0) moves.push_back(std::move(move));
  };

  for (int x = 0; x + 1 < w; x++)
    for (int y = 0; y < h; y++)
      if (Examined(field, x, y, x + 1, y, field.wallsV[x][y])) examine(x, y, x + 1, y);
  for (int x = 0; x < w; x++)
    for (int y = 0; y + 1 < h; y++)
      if (Examined(field, x, y, x, y + 1, field.wallsH[x][y])) examine(x, y, x, y + 1);
  return moves;
}
