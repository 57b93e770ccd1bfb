// Level files: one JSON object per level (content/levels/NNN.json), checked field by field into a
// LevelProfile, and written back the same way for tools and tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/LevelProfile.h"

struct LevelLoadResult {
  // In number order with `level` set from the file name. A bad file leaves its number out; the others keep
  // theirs.
  std::vector<LevelProfile> levels;
  // "file: field[row][col]: what is wrong" or "file: field: what is wrong", every problem of every file.
  std::vector<std::string> errors;
};

// The highest level number a file name may give.
inline constexpr int maxLevelNumber = 999;

// How deep objects and lists may nest in a file read by ReadJsonText.
inline constexpr int maxJsonDepth = 32;

// Reads JSON text for the level and scenario readers: nesting deeper than maxJsonDepth is refused as it is
// met, and a key given twice in one object is named. Appends "fileName: ..." messages (at most
// LevelFileReport::maxListed) and returns false on any problem; sets `out` only when there is none.
bool ReadJsonText(std::string_view text, const std::string& fileName, nlohmann::json& out,
                  std::vector<std::string>& errors);

// Checks the format: appends every problem of the level to `errors` (the first LevelFileReport::maxListed,
// then their count). Returns true and sets `out` only when there is none; `level` is left 0 because the level
// number comes from the file name. Whether the level can end is CheckLevelCanEnd's question (LevelFileCheck.h).
bool ParseLevel(const nlohmann::json& json, const std::string& fileName, LevelProfile& out,
                std::vector<std::string>& errors);
// As ParseLevel, for the text of a file read by ReadJsonText; a syntax error is reported with its line and
// column.
bool ParseLevelText(std::string_view text, const std::string& fileName, LevelProfile& out,
                    std::vector<std::string>& errors);

// Loads every *.json file of `dir` named by its level number (007.json, or 7.json, is level 7; 1 to maxLevelNumber),
// checked by ParseLevelText and CheckLevelCanEnd. A file with another name, a number that two files give and a
// file with a problem are reported and skipped, and a missing number is reported; every other level keeps the
// number of its file.
LevelLoadResult LoadLevelFolder(const std::string& dir);

// The level as a file object: only what differs from a new LevelProfile, layers as grids of the board's size.
// Cells outside width x height are not written; a code the format has no character for is logged and
// written as the layer's default.
nlohmann::json LevelToJson(const LevelProfile& profile);
