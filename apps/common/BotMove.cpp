#include "BotMove.h"

#include <climits>
#include <cstdint>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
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
  // Our own reduction: the standard distribution picks differently on each standard library.
  uint64_t raw = static_cast<uint32_t>(rng());
  return moves[pool[static_cast<size_t>((raw * pool.size()) >> 32)]];
}

bool SwapThroughInput(int x, int y, Side side) {
  Slot* slot = Slot::GetSlot(x, y);
  const SlotForChip* holder = slot ? slot->GetComponent<SlotForChip>() : nullptr;
  Chip* chip = holder ? holder->chip.Get() : nullptr;
  if (!chip) return false;
  ControlAssistant::swap(chip, side);
  return true;
}
