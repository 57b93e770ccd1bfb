/*
 * Turns command-line text into levels, seeds and run counts for the bot commands. Seeds and run
 * counts go through one digit check with a different upper limit, and failures come back as false
 * plus a message.
 */
#include "LevelArgs.h"

#include <cstdint>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/LevelFile.h"

namespace fs = std::filesystem;

// Checking for digits first rules out signs and spaces, which std::stoul would accept. Ten
// characters are enough for 4294967295, the largest limit used here; leading zeros count towards
// them.
bool ParseCount(const std::string& text, unsigned long max, unsigned long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) return false;
  out = std::stoul(text);
  return out <= max;
}

bool ReadLevelPath(const std::string& path, std::vector<NamedLevel>& out, std::string& error) {
  std::error_code ec;
  std::vector<std::string> errors;
  if (fs::is_directory(path, ec)) {
    LevelLoadResult r = LoadLevelFolder(path);
    // Levels that loaded are added even when others in the folder fail, so `out` can grow although
    // the result is false.
    for (LevelProfile& level : r.levels) out.push_back({path + "#" + std::to_string(level.level), level.level, level});
    errors = r.errors;
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = path + ": cannot be read";
      return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LevelProfile level;
    if (ParseLevelText(text, path, level, errors)) {
      std::string stem = fs::path(path).stem().string();
      int number = 0;
      // The whole stem must be the number: "12.json" gives 12, while "12b.json" and "level12.json"
      // give 0.
      auto [end, parsed] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
      if (parsed != std::errc() || end != stem.data() + stem.size() || number < 0) number = 0;
      out.push_back({path, number, level});
    }
  }
  for (const std::string& e : errors) error += (error.empty() ? "" : "\n") + e;
  return errors.empty();
}

bool ParseSeed(const std::string& text, uint32_t& seed, std::string& error) {
  unsigned long n = 0;
  if (!ParseCount(text, UINT32_MAX, n)) return error = "--seed: must be a whole number of 0 or more", false;
  seed = static_cast<uint32_t>(n);
  return true;
}

bool ParseRuns(const std::string& text, int& runs, std::string& error) {
  unsigned long n = 0;
  if (!ParseCount(text, 100000, n) || n == 0) return error = "--runs: must be a whole number from 1 to 100000", false;
  runs = static_cast<int>(n);
  return true;
}
