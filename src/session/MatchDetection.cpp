// Whole-board match detection, and the session routine that runs it after each settled wave of
// movement and hands what it finds to resolution.
#include <utility>
#include <vector>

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
  FindSolutions(found);
  return found;
}

void SessionAssistant::FindSolutions(std::vector<Solution>& found) const {
  // Over the list's old entries first: copying into a solution that held one before reuses its storage.
  size_t count = 0;
  auto put = [&found, &count](auto&& solution) {
    if (count < found.size())
      found[count] = std::forward<decltype(solution)>(solution);
    else
      found.push_back(std::forward<decltype(solution)>(solution));
    ++count;
  };
  static std::vector<SlotForChip*> holders;  // kept: asked after every wave of a cascade
  static MoveGrid grid;
  // Scratch kept too: a solution found is copied out at its size, the scan's growing lists stay here.
  static Solution best, trial;
  Scene::FindObjectsOfType(holders);
  const bool gridded = LoadGrid(grid, gravity == 0);
  // In the holders' order, which decides how overlapping solutions are resolved.
  for (SlotForChip* holder : holders) {
    const Slot* slot = holder->slot;
    if (!gridded || !slot || grid.At(slot->x, slot->y).holder != holder) {
      if (auto line = holder->MatchAnaliz()) put(std::move(*line));
      if (auto square = holder->MatchSquareAnaliz()) put(std::move(*square));
      continue;
    }
    Chip* origin = grid.Origin(slot->x, slot->y);
    if (!origin) continue;
    for (bool line : {true, false})
      if (MatchScan::Best(Worth{{grid}}, *origin, slot->x, slot->y, line, !line, best, trial)) put(best);
  }
  found.resize(count);
}

bool SessionAssistant::AnySolution() const {
  // Asked every frame while the board rests: the colours are read once into a grid kept between calls,
  // instead of every scan looking each neighbour up through its slot and holder again.
  static MoveGrid grid;
  const FieldAssistant* builder = FieldAssistant::main;
  if (LoadGrid(grid, gravity == 0)) {
    static MatchScan::Solution best, trial;  // kept: a match found fills their lists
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
  std::vector<Solution> found;  // kept from wave to wave
  while (true) {
    if (!isPlaying) {
      co_await NextFrame{};
      continue;
    }
    co_await Utils::WaitFor([this, &handled] { return lastMovementId > handled; }, settleDelay);
    handled = lastMovementId;
    FindSolutions(found);
    if (found.empty())
      co_await Utils::WaitFor([this] { return CanIMatch(); }, idleMatchDelay);
    else
      MatchSolutions(found);
  }
}
