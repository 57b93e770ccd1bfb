// A scenario: a seeded level and a list of actions, played headless into snapshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelProfile.h"
#include "engine/clock/DateTime.h"

// Actions: {"do": "start"}, {"do": "idle", "timeout": S}, {"do": "frames", "n": N}, {"do": "seconds", "t": S},
// {"do": "snapshot", "label": L}, {"do": "call", "name": BUTTON}, {"do": "loadLevel", "n": N},
// {"do": "advanceClock", "seconds": S}, {"do": "swap", "x": X, "y": Y, "side": "Right"} (the swap hook on the
// chip at field cell X, Y), {"do": "drag", "cell": [X, Y], "by": [DX, DY], "touch": false} (a pointer gesture
// from the cell's centre, +DY towards Top), {"do": "tap", "x": X, "y": Y} (a pointer tap on the cell's centre),
// {"do": "booster", "item": ID} (presses the shown booster button of that item: a tool on the play screen or
// a start-up toggle on the level popup), {"do": "purchase", "seeds": S, "item": ID, "count": N} (the store's
// purchase: S seeds for N of ID). Any action may carry "atFrame": F: frames are stepped until F
// first, which is how recorded runs replay exactly.
struct ScenarioAction {
  std::string kind;      // the "do" name
  nlohmann::json fields;  // the whole action object, checked when parsed
};

struct Scenario {
  uint32_t seed = 1;
  // Registered as levels 1, 2, ... (from "level", "levelFile" or "levels").
  std::vector<LevelProfile> levels;
  // Initial key-value store contents: texts and integers by key.
  nlohmann::json store = nlohmann::json::object();
  // A fixed clock: the local time and the zone's offset from UTC.
  bool fixedClock = false;
  DateTime clockUtc;
  int clockOffsetSeconds = 0;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::vector<ScenarioAction> actions;
};

// Checks every key and action; on failure `error` says what to fix, prefixed with the file name.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario& out, std::string& error);

// Plays the scenario in a fresh scene and fills `out` with {"snapshots", "frames", "wallSeconds"}.
bool PlayScenario(const Scenario& scenario, nlohmann::json& out, std::string& error);
