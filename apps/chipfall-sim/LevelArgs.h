// What the bot commands share on their command lines: level paths and whole numbers.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelProfile.h"

struct NamedLevel {
  std::string path;  // the file, or "folder#N" for level N of a folder
  int number = 0;    // the level number from a folder or the file's name; 0 when the name holds none
  LevelProfile profile;
};

// A level file or a folder of them, appended to `out`; every problem goes into `error`.
bool ReadLevelPath(const std::string& path, std::vector<NamedLevel>& out, std::string& error);

// Digits only, at most `max`.
bool ParseCount(const std::string& text, unsigned long max, unsigned long& out);
// The values of --seed and --runs, as every bot command reads them; false with `error` set when bad.
bool ParseSeed(const std::string& text, uint32_t& seed, std::string& error);
bool ParseRuns(const std::string& text, int& runs, std::string& error);
