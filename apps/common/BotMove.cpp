#include "BotMove.h"

#include <climits>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "pieces/Ladybird.h"
#include "session/ControlAssistant.h"

const SessionAssistant::Move& PickMove(const std::vector<SessionAssistant::Move>& moves, BotKind kind,
                                       std::mt19937& rng) {
  std::vector<size_t> pool;
  int best = INT_MIN;
  for (size_t i = 0; i < moves.size(); ++i) {
    if (kind == BotKind::Best && moves[i].potencial < best) continue;
    if (kind == BotKind::Best && moves[i].potencial > best) {
      best = moves[i].potencial;
      pool.clear();
    }
    pool.push_back(i);
  }
  return moves[pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)]];
}

bool SwapThroughInput(int x, int y, Side side) {
  Slot* slot = Slot::GetSlot(x, y);
  const SlotForChip* holder = slot ? slot->GetComponent<SlotForChip>() : nullptr;
  Chip* chip = holder ? holder->chip.Get() : nullptr;
  if (!chip) return false;
  ControlAssistant::swap(chip, side);
  return true;
}

bool NothingInFlight() { return Ladybird::targetStack.empty(); }
