// The command line of the game: what it accepts, and the help text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
  std::optional<int> level;          // start this level at once
  std::optional<int> width, height;  // window size
  std::filesystem::path screenshot;  // written after `after` seconds, then the game ends
  std::optional<double> after;       // seconds of play before the screenshot (or the end)
  std::filesystem::path dataDir;     // folder of the key-value store file; empty: the default
  bool bot = false;                 // the bot plays the levels
  bool choose = false;              // --level only chooses the level: its popup opens
  std::string open;                 // a page or panel shown once the game has started
  bool help = false;
  bool version = false;
};

// False with a message saying what is wrong.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();
