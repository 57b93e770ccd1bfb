// Writing a level description back as a level file, for tools and tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "board/LevelFile.h"
#include "board/LevelFormat.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;
constexpr int maxSize = LevelProfile::maxSize;

// The shortest decimal that reads back as the same float, so 0.15f is written as 0.15.
double ShortestDecimal(float value) {
  // printf at growing precision rather than to_chars: not every standard library has the float one.
  char text[32];
  // 0.15f fails with one digit, which gives 0.2, and passes with two. A float that needs nine
  // digits, or a NaN, which equals nothing, leaves the loop and is returned as it is.
  for (int digits = 1; digits < 9; digits++) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    // Compared as a float but returned as the double nearest to the text. The widened float itself
    // would show up in the JSON as 0.15000000596046448.
    if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
  }
  return value;
}

// One string per row from row 0 down, so rows[y][x] is cell (x, y).
json LayerRows(const LevelFormat::Layer& layer, const LevelProfile& profile, int width, int height) {
  json rows = json::array();
  for (int y = 0; y < height; y++) {
    std::string row;
    for (int x = 0; x < width; x++) {
      int code = layer.read(profile, x, y);
      const LevelFormat::LayerChar* known = layer.Find(code);
      if (!known) {
        // The fallback is used without another check, so each layer's table must hold the code of
        // its default cells.
        known = layer.Find(layer.read(LevelFormat::Defaults(), x, y));
        Log::Write(std::string("LevelToJson: layers.") + layer.name + "[" + std::to_string(y) + "][" +
                   std::to_string(x) + "]: code " + std::to_string(code) +
                   " has no character in the level format; written as '" + known->c + "'");
      }
      row += known->c;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// Writes only what differs from LevelFormat::Defaults(), since an absent key means the default. A
// new profile with moveCount set to 20 becomes {"moveCount": 20}.
json LevelToJson(const LevelProfile& profile) {
  const LevelProfile& defaults = LevelFormat::Defaults();
  json file = json::object();
  for (const LevelFormat::IntField& f : LevelFormat::IntFields())
    if (profile.*f.member != defaults.*f.member) file[f.name] = profile.*f.member;
  if (profile.buttonPortion != defaults.buttonPortion) file["buttonPortion"] = ShortestDecimal(profile.buttonPortion);
  if (profile.target != defaults.target) file["target"] = FieldTargetName(profile.target);
  if (profile.limitation != defaults.limitation) file["limitation"] = LimitationName(profile.limitation);
  // Compares the arrays, not the pointers: two profiles built separately never hold the same
  // pointer.
  if (*profile.countOfEachTargetCount != *defaults.countOfEachTargetCount)
    file["countOfEachTargetCount"] = *profile.countOfEachTargetCount;
  if (!profile.tip.empty()) file["tip"] = profile.tip;

  // An out-of-range size is written as it is (and refused on reading); the grids keep to the authoring grid.
  int width = std::clamp(profile.width, 1, maxSize), height = std::clamp(profile.height, 1, maxSize);
  json layers = json::object();
  for (const LevelFormat::Layer& layer : LevelFormat::Layers()) {
    // Compared over all 12 x 12 cells, although only the board's part is written. If a 9-wide
    // board has its default generators but those at x 9 to 11 are cleared, its rows look like the
    // default, yet the layer must be in the file for reading to clear the outside.
    bool differs = false;
    for (int y = 0; y < maxSize && !differs; y++)
      for (int x = 0; x < maxSize && !differs; x++) differs = layer.read(profile, x, y) != layer.read(defaults, x, y);
    if (differs) layers[layer.name] = LayerRows(layer, profile, width, height);
  }
  if (!layers.empty()) file["layers"] = layers;

  json teleports = json::array();
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      int t = profile.GetTeleport(x, y);
      if (t == 0) continue;
      if (t < 1 || t > LevelProfile::cellCount) {
        Log::Write("LevelToJson: teleport " + std::to_string(t) + " at (" + std::to_string(x) + ", " +
                   std::to_string(y) + ") leads outside the authoring grid; not written");
        continue;
      }
      // A teleport value is the target's cell index plus one, which leaves 0 free for "none". 27
      // gives 26 % 12 = 2 and 26 / 12 = 2, so the target is (2, 2); the highest value, 144, is
      // (11, 11).
      teleports.push_back({{"from", {x, y}}, {"to", {(t - 1) % maxSize, (t - 1) / maxSize}}});
    }
  if (!teleports.empty()) file["teleports"] = teleports;
  return file;
}
