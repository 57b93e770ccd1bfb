// The move and time limits of a level run, and the offer of more moves or time once they are used up.
#include <algorithm>

#include "board/Utils.h"
#include "engine/core/Time.h"
#include "progress/UserProfile.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr float settledDelay = 1.0f;  // idle seconds before a used-up limit counts
constexpr float offerPoll = 0.5f;
constexpr float warningSeconds = 5;
}  // namespace

Routine SessionAssistant::OutOfLimitOffer() {
  // A chip still going off may yet score or clear the goal.
  do co_await Utils::WaitFor([this] { return CanIWait(); }, settledDelay);
  while (AnyChipDestroying());
  if (reachedTheTarget) co_return;
  co_await ShowPageWhenPanelsRest("NoMoreMoves");
  AudioAssistant::Shot("NoMoreMoves");
  wait = true;
  while (wait) co_await WaitForSeconds{offerPoll};
}

Routine SessionAssistant::MovesLimitation() {
  outOfLimit = false;
  if (movesCount > 0) {
    do {
      while (movesCount > 0) co_await WaitForSeconds{1};
      co_await OutOfLimitOffer();
    } while (movesCount > 0);
  }
  co_await Utils::WaitFor([this] { return CanIWait(); }, settledDelay);
  outOfLimit = true;
  limitationRoutineIsOver = true;
}

Routine SessionAssistant::TimeLimitation() {
  outOfLimit = false;
  if (timeLeft > 0) {
    do {
      // Whole seconds, and only while the level is played at its normal pace: not while a shuffle holds
      // the board, nor after one gave up.
      while (timeLeft > 0 && !targetRoutineIsOver) {
        if (Time::timeScale == 1 && isPlaying) {
          timeLeft = std::max(timeLeft - 1, 0.f);
          if (timeLeft <= warningSeconds) AudioAssistant::Shot("TimeWarrning");
        }
        co_await WaitForSeconds{1};
      }
      if (targetRoutineIsOver) break;
      co_await OutOfLimitOffer();
    } while (timeLeft > 0 && !targetRoutineIsOver);
  }
  co_await Utils::WaitFor([this] { return CanIWait(); }, settledDelay);
  if (timeLeft <= 0) outOfLimit = true;
  limitationRoutineIsOver = true;
}

// An offer is answered once: a second quick tap finds it no longer waiting.
void SessionAssistant::AddExtraMoves() {
  if (!isPlaying || !wait || !SpendItem(ItemId::move)) return;
  movesCount += extraMoves;
  Continue();
}

void SessionAssistant::AddExtraTime() {
  if (!isPlaying || !wait || !SpendItem(ItemId::time)) return;
  timeLeft += extraSeconds;
  Continue();
}

void SessionAssistant::Continue() {
  StartRoutine(ShowPageWhenPanelsRest("Field"));
  wait = false;
}
