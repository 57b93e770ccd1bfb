// The session's weed routine: after each swap, once the board has come to rest with no match left to
// take, weed spreads unless the swap hit some.
#include "board/Utils.h"
#include "pieces/Weed.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float startDelay = 1;
constexpr float settleDelay = 0.1f;
}  // namespace

Routine SessionAssistant::IllnessRoutine() {
  Weed::lastWeedCrush = swapEvent;
  Weed::seed = 0;
  int seen = swapEvent;
  co_await WaitForSeconds{startDelay};
  while (!Weed::all.empty()) {
    // A swap taken back at once (the hand booster's) does not count.
    co_await Utils::WaitFor([this, seen] { return swapEvent > seen; }, settleDelay);
    seen = swapEvent;
    // A cascade's match may wait for detection on an idle board; it may yet hit weed, and new weed must
    // not cover one of its chips first. Looked at again as it grows: the wait ends a frame after its last
    // look.
    auto settled = [this] { return CanIWait() && !AnySolution(); };
    do co_await Utils::WaitFor(settled, settleDelay);
    while (!settled());
    // A weed hit during the swap's cascade has moved lastWeedCrush up to swapEvent already.
    if (Weed::lastWeedCrush < swapEvent) {
      Weed::seed += swapEvent - Weed::lastWeedCrush;
      Weed::lastWeedCrush = swapEvent;
    }
    Weed::Grow();
  }
}
