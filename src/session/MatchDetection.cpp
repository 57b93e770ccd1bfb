// Whole-board match detection, and the session routine that runs it after each settled wave of
// movement and hands what it finds to resolution.
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float settleDelay = 0.2f;     // the last chip of a wave has landed this long ago
constexpr float idleMatchDelay = 0.1f;  // after a wave without a match
}  // namespace

std::vector<SessionAssistant::Solution> SessionAssistant::FindSolutions() const {
  std::vector<Solution> found;
  for (SlotForChip* holder : Scene::FindObjectsOfType<SlotForChip>()) {
    if (auto line = holder->MatchAnaliz()) found.push_back(std::move(*line));
    if (auto square = holder->MatchSquareAnaliz()) found.push_back(std::move(*square));
  }
  return found;
}

bool SessionAssistant::AnySolution() const {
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
