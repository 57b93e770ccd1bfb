// The hint: after a few idle seconds, the chips of one possible match flash until the next event.
#include <vector>

#include "board/Chip.h"
#include "board/Utils.h"
#include "engine/core/Random.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float firstWait = 1.0f;
constexpr float idleBeforeHint = 5.0f;  // the board has been idle this long
}  // namespace

void SessionAssistant::ShowHint() {
  if (!isPlaying) return;
  std::vector<Move> moves = FindMoves();
  if (moves.empty()) return;
  const Move& move = moves[static_cast<size_t>(Random::Range(0, static_cast<int>(moves.size())))];
  // Two special pieces set off together have no match to point at.
  if (!move.solution) return;
  for (Chip* chip : move.solution->chips) chip->Flashing(eventCount);
}

Routine SessionAssistant::ShowingHintRoutine() {
  // One hint per event: the next event ends the flashing and lets the following idle spell hint again.
  int hinted = 0;
  co_await WaitForSeconds{firstWait};
  while (!reachedTheTarget) {
    while (!isPlaying) co_await NextFrame{};
    co_await Utils::WaitFor([this] { return CanIWait(); }, idleBeforeHint);
    if (eventCount > hinted) {
      hinted = eventCount;
      ShowHint();
    }
  }
}
