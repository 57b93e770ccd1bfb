// Level files: one JSON object per level (content/levels/NNN.json), checked field by field into a
// LevelProfile, and written back the same way for tools and tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/LevelProfile.h"

struct LevelLoadResult {
  // In file order with `level` set. A bad file leaves its number out; the others keep theirs.
  std::vector<LevelProfile> levels;
  // "file: field[row][col]: what is wrong" or "file: field: what is wrong", every problem of every file.
  std::vector<std::string> errors;
};

// Appends every problem of the level to `errors`. Returns true and sets `out` only when there is none;
// `level` is left 0 because the level number comes from the file's position in its folder.
bool ParseLevel(const nlohmann::json& json, const std::string& fileName, LevelProfile& out,
                std::vector<std::string>& errors);
// As ParseLevel, for the text of a file; a JSON syntax error is reported with its line and column.
bool ParseLevelText(std::string_view text, const std::string& fileName, LevelProfile& out,
                    std::vector<std::string>& errors);

// Loads every *.json file of `dir` in sorted name order as levels 1, 2, ...; a file whose name is not its
// level number is reported and skipped.
LevelLoadResult LoadLevelFolder(const std::string& dir);

// The level as a file object: only what differs from a new LevelProfile, layers as grids of the board's size.
// Cells outside width x height are not written; a code the format has no character for is logged and
// written as the layer's default.
nlohmann::json LevelToJson(const LevelProfile& profile);
