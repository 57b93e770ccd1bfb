// The bot's choice of swap, shared by the simulator's bot and the game window's autoplay.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/Side.h"
#include "session/SessionAssistant.h"

enum class BotKind { Best, Random, Casual };

// "best", "random", "casual"; nothing for any other name.
std::optional<BotKind> BotKindFromName(const std::string& name);
const char* BotKindName(BotKind kind);

// Best: the highest potencial, ties at random. Random: any move. Casual: plays as someone who looks at the
// board for a moment rather than searching it: of the few best-looking moves it usually takes the best,
// sometimes the second or third, and now and then simply the first match it notices anywhere
// (kCasualTopMoves, kCasualWeights, kCasualAnyMoveIn).
// `rng` is the bot's own generator, so the game's shared one draws the same numbers with or without the bot.
const SessionAssistant::Move& PickMove(const std::vector<SessionAssistant::Move>& moves, BotKind kind,
                                       std::mt19937& rng);

// A uniform integer in [0, n) from one draw, computed the same on every compiler and library (the standard
// distributions are not); 0 when n is 0.
uint32_t DrawBelow(std::mt19937& rng, uint32_t n);

// Moves run from the lower-left cell of the pair to the other: right or up.
inline Side SideTowards(const SessionAssistant::Move& m) { return m.toX > m.fromX ? Side::Right : Side::Top; }

// Swaps the chip at (x, y) towards `side` through the input's swap hook, as a swipe would; false when the
// cell holds no chip.
bool SwapThroughInput(int x, int y, Side side);

// No ladybird is in flight. Its strike cuts short a swap under way where it lands (no move spent), so the
// bots wait for it as a player would.
bool NothingInFlight();
