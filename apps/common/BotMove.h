// The bot's choice of swap, shared by the simulator's bot and the game window's autoplay.
#pragma once

#include <random>
#include <vector>

#include "board/Side.h"
#include "session/SessionAssistant.h"

enum class BotKind { Best, Random };

// The highest potencial with ties at random (Best), or any move (Random); `rng` is the bot's own
// generator, so the game's shared one draws the same numbers with or without the bot.
const SessionAssistant::Move& PickMove(const std::vector<SessionAssistant::Move>& moves, BotKind kind,
                                       std::mt19937& rng);

// Moves run from the lower-left cell of the pair to the other: right or up.
inline Side SideTowards(const SessionAssistant::Move& m) { return m.toX > m.fromX ? Side::Right : Side::Top; }

// Swaps the chip at (x, y) towards `side` through the input's swap hook, as a swipe would; false when the
// cell holds no chip.
bool SwapThroughInput(int x, int y, Side side);

// No ladybird is in flight. Its strike cuts short a swap under way where it lands (no move spent), so the
// bots wait for it as a player would.
bool NothingInFlight();
