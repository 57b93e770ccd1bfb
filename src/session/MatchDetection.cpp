// Whole-board match detection, and the session routine that runs it after each settled wave of
// movement and hands what it finds to resolution.
#include "board/FieldAssistant.h"
#include "board/MatchScan.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "engine/core/Scene.h"
#include "session/MoveGrid.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float settleDelay = 0.2f;     // the last chip of a wave has landed this long ago
constexpr float idleMatchDelay = 0.1f;  // after a wave without a match
}  // namespace

namespace {
// The colour grid as a view that asks only whether a match stands: no chip's worth is worked out.
struct Standing {
  const MoveGrid& grid;
  Chip* Matching(int x, int y, int id) const { return grid.Matching(x, y, id); }
  int Value(Chip&, int, int) const { return 0; }
};

// The colour grid for the lookups, the chips' worth as the holders give it.
struct Worth : Standing {
  int Value(Chip& chip, int, int) const { return chip.GetPotencial(); }
};

// Whether a chip can match is read once per cell into the grid, instead of once per scan that passes it;
// false when the grid cannot stand for the holders.
bool LoadGrid(MoveGrid& grid, bool restingBoard) {
  const FieldAssistant* builder = FieldAssistant::main;
  return builder && builder->field && grid.Load(builder->field->width, builder->field->height, restingBoard);
}
}  // namespace

std::vector<SessionAssistant::Solution> SessionAssistant::FindSolutions() const {
  std::vector<Solution> found;
  static std::vector<SlotForChip*> holders;  // kept: asked after every wave of a cascade
  static MoveGrid grid;
  Scene::FindObjectsOfType(holders);
  const bool gridded = LoadGrid(grid, gravity == 0);
  // In the holders' order, which decides how overlapping solutions are resolved.
  for (SlotForChip* holder : holders) {
    const Slot* slot = holder->slot;
    if (!gridded || !slot || grid.At(slot->x, slot->y).holder != holder) {
      if (auto line = holder->MatchAnaliz()) found.push_back(std::move(*line));
      if (auto square = holder->MatchSquareAnaliz()) found.push_back(std::move(*square));
      continue;
    }
    Chip* origin = grid.Origin(slot->x, slot->y);
    if (!origin) continue;
    for (bool line : {true, false}) {
      Solution best, trial;
      if (MatchScan::Best(Worth{{grid}}, *origin, slot->x, slot->y, line, !line, best, trial))
        found.push_back(std::move(best));
    }
  }
  return found;
}

bool SessionAssistant::AnySolution() const {
  // Asked every frame while the board rests: the colours are read once into a grid kept between calls,
  // instead of every scan looking each neighbour up through its slot and holder again.
  static MoveGrid grid;
  const FieldAssistant* builder = FieldAssistant::main;
  if (LoadGrid(grid, gravity == 0)) {
    MatchScan::Solution best, trial;
    for (int x = 0; x < builder->field->width; x++)
      for (int y = 0; y < builder->field->height; y++) {
        Chip* origin = grid.Origin(x, y);
        if (origin && MatchScan::Best(Standing{grid}, *origin, x, y, true, true, best, trial)) return true;
      }
    return false;
  }
  for (SlotForChip* holder : Scene::FindObjectsOfType<SlotForChip>())
    if (holder->MatchAnaliz() || holder->MatchSquareAnaliz()) return true;
  return false;
}

Routine SessionAssistant::FindingSolutionsRoutine() {
  int handled = 0;
  while (true) {
    if (!isPlaying) {
      co_await NextFrame{};
      continue;
    }
    co_await Utils::WaitFor([this, &handled] { return lastMovementId > handled; }, settleDelay);
    handled = lastMovementId;
    std::vector<Solution> found = FindSolutions();
    if (found.empty())
      co_await Utils::WaitFor([this] { return CanIMatch(); }, idleMatchDelay);
    else
      MatchSolutions(found);
  }
}
