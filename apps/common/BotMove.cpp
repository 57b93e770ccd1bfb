#include "BotMove.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "pieces/Ladybird.h"
#include "session/ControlAssistant.h"

namespace {
// The casual player's glance: the three best-looking moves, taken 3 : 2 : 1 from the best down, and one
// move in four any move at all. Tuned so that early levels stay easy for it while late ones ask for more
// than a glance.
constexpr size_t kCasualTopMoves = 3;
constexpr uint32_t kCasualWeights[kCasualTopMoves] = {3, 2, 1};
constexpr uint32_t kCasualAnyMoveIn = 4;

size_t PickBest(const std::vector<SessionAssistant::Move>& moves, std::mt19937& rng) {
  std::vector<size_t> pool;
  int best = INT_MIN;
  for (size_t i = 0; i < moves.size(); ++i) {
    if (moves[i].potencial < best) continue;
    if (moves[i].potencial > best) {
      best = moves[i].potencial;
      pool.clear();
    }
    pool.push_back(i);
  }
  return pool[DrawBelow(rng, static_cast<uint32_t>(pool.size()))];
}

size_t PickCasual(const std::vector<SessionAssistant::Move>& moves, std::mt19937& rng) {
  const uint32_t count = static_cast<uint32_t>(moves.size());
  if (DrawBelow(rng, kCasualAnyMoveIn) == 0) return DrawBelow(rng, count);
  // Ties keep the search order, so the same board always ranks its moves the same way.
  std::vector<size_t> order(moves.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return moves[a].potencial > moves[b].potencial; });
  const size_t top = std::min(kCasualTopMoves, order.size());
  uint32_t total = 0;
  for (size_t i = 0; i < top; ++i) total += kCasualWeights[i];
  uint32_t draw = DrawBelow(rng, total);
  for (size_t i = 0; i < top; ++i) {
    if (draw < kCasualWeights[i]) return order[i];
    draw -= kCasualWeights[i];
  }
  return order[0];
}
}  // namespace

std::optional<BotKind> BotKindFromName(const std::string& name) {
  for (BotKind kind : {BotKind::Best, BotKind::Random, BotKind::Casual})
    if (name == BotKindName(kind)) return kind;
  return std::nullopt;
}

const char* BotKindName(BotKind kind) {
  switch (kind) {
    case BotKind::Best:
      return "best";
    case BotKind::Random:
      return "random";
    case BotKind::Casual:
      return "casual";
  }
  return "best";
}

uint32_t DrawBelow(std::mt19937& rng, uint32_t n) {
  // The high part of a 32 x 32 bit product: no modulo bias worth speaking of, and no library code.
  return static_cast<uint32_t>((static_cast<uint64_t>(rng()) * n) >> 32);
}

const SessionAssistant::Move& PickMove(const std::vector<SessionAssistant::Move>& moves, BotKind kind,
                                       std::mt19937& rng) {
  switch (kind) {
    case BotKind::Best:
      return moves[PickBest(moves, rng)];
    case BotKind::Casual:
      return moves[PickCasual(moves, rng)];
    case BotKind::Random:
      break;
  }
  return moves[DrawBelow(rng, static_cast<uint32_t>(moves.size()))];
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
