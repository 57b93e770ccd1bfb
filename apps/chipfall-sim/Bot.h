// The bot: plays one level to its end page through the swap hook, and keeps what it did as a scenario
// that `chipfall-sim run` replays frame for frame.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "BotMove.h"
#include "board/LevelProfile.h"

struct BotRun {
  std::string result;  // the end page, or "stuck" when none came within the bound
  int score = 0;
  int stars = 0;
  int movesUsed = 0;  // moves spent (a time level: swaps made)
  // Moves or whole seconds left when the goal was met, before the finishing bonus spends them; 0 otherwise.
  int left = 0;
  double simSeconds = 0;
  long frames = 0;
  double wallSeconds = 0;
  // Soak's checks, read at the end page and after the scene is gone; empty when all hold.
  std::vector<std::string> problems;
  // The run as a scenario: seed, level, the swaps and calls at their frames, a final snapshot.
  nlohmann::json scenario;
  nlohmann::json finalSnapshot;
};

// Game seconds a level may take before its session counts as stuck.
inline constexpr float kMaxRunSeconds = 900;

// `boosters`: start-up boosters the player owns one of and equips on the level popup before the start. A
// run cut off at `maxSeconds` of game time ends "stuck".
BotRun PlayLevel(const LevelProfile& level, uint32_t seed, BotKind kind, const std::vector<std::string>& boosters = {},
                 float maxSeconds = kMaxRunSeconds);
