// A scenario: a seeded level and a list of actions, played headless into snapshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/LevelProfile.h"
#include "engine/clock/DateTime.h"

struct ScenarioAction {
  std::string kind;      // the "do" name
  nlohmann::json spec;   // the whole action object, checked when parsed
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
