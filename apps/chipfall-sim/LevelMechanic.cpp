/*
 * Derives design labels from level data. One table pairs each mechanic's name with a test on the
 * level profile, and a level's mechanics are the names whose tests pass, in table order. Labelling
 * walks the levels in play order and remembers where each mechanic first appeared. That memory
 * decides whether a level is named after something new or after a combination of what came before.
 */
#include "LevelMechanic.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {
struct Mechanic {
  const char* name;
  std::function<bool(const LevelProfile&)> uses;
};

// True when some slot of the board satisfies `test` (authoring cells inside width x height).
bool AnySlot(const LevelProfile& l, const std::function<bool(int, int)>& test) {
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x)
      if (l.GetSlot(x, y) && test(x, y)) return true;
  return false;
}

// Both ends are included, so a single block kind is asked for as (4, 4).
bool AnyBlock(const LevelProfile& l, int from, int to) {
  return AnySlot(l, [&](int x, int y) { return l.GetBlock(x, y) >= from && l.GetBlock(x, y) <= to; });
}

// The order of this table matters: it decides which of several new mechanics names a level, and it
// breaks ties between old ones. The name "holes" is also compared as text in LabelMechanics, so
// the two must change together.
const std::vector<Mechanic>& Mechanics() {
  static const std::vector<Mechanic> all = {
      {"score", [](const LevelProfile& l) { return l.target == FieldTarget::None; }},
      {"jelly", [](const LevelProfile& l) { return l.target == FieldTarget::Jelly; }},
      {"block goal", [](const LevelProfile& l) { return l.target == FieldTarget::Block; }},
      {"colours", [](const LevelProfile& l) { return l.target == FieldTarget::Color; }},
      {"sugar drops", [](const LevelProfile& l) { return l.target == FieldTarget::SugarDrop; }},
      {"time limit", [](const LevelProfile& l) { return l.limitation == Limitation::Time; }},
      {"double jelly",
       [](const LevelProfile& l) {
         // Layers count only when jelly is the target; jelly cells left in a level with another
         // target do not add this name.
         return l.target == FieldTarget::Jelly && AnySlot(l, [&](int x, int y) { return l.GetJelly(x, y) >= 2; });
       }},
      {"blocks", [](const LevelProfile& l) { return AnyBlock(l, 1, 3); }},
      {"weed", [](const LevelProfile& l) { return AnyBlock(l, 4, 4); }},
      {"branches", [](const LevelProfile& l) { return AnyBlock(l, 5, 5); }},
      {"stones",
       [](const LevelProfile& l) {
         return l.buttonPortion > 0 || AnySlot(l, [&](int x, int y) { return l.GetChip(x, y) == 9; });
       }},
      {"holes",
       [](const LevelProfile& l) {
         // AnySlot skips cells without a slot, and those are the very cells wanted here, so this
         // test walks the board itself.
         for (int y = 0; y < l.height; ++y)
           for (int x = 0; x < l.width; ++x)
             if (!l.GetSlot(x, y)) return true;
         return false;
       }},
      {"walls",
       [](const LevelProfile& l) {
         return AnySlot(l, [&](int x, int y) {
           // A wall on the board's outer right or bottom edge separates nothing and is ignored: at
           // width 9, a vertical wall at x = 8 does not count, one at x = 7 does.
           return (l.GetWallV(x, y) && x + 1 < l.width) || (l.GetWallH(x, y) && y + 1 < l.height);
         });
       }},
      {"sideways",
       [](const LevelProfile& l) {
         return AnySlot(l, [&](int x, int y) { return l.GetGravity(x, y) == 1 || l.GetGravity(x, y) == 3; });
       }},
      {"upward", [](const LevelProfile& l) { return AnySlot(l, [&](int x, int y) { return l.GetGravity(x, y) == 2; }); }},
      {"teleports", [](const LevelProfile& l) { return AnySlot(l, [&](int x, int y) { return l.GetTeleport(x, y) != 0; }); }},
      {"specials", [](const LevelProfile& l) { return AnySlot(l, [&](int x, int y) { return l.GetPowerup(x, y) != 0; }); }},
      {"few colours", [](const LevelProfile& l) { return l.chipCount < 5; }},
      {"six colours", [](const LevelProfile& l) { return l.chipCount > 5; }},
      // Half a 9x9 board or less: 6x6, 6x7, 7x6.
      {"small board", [](const LevelProfile& l) { return l.width * l.height <= 42; }},
      {"12x12", [](const LevelProfile& l) { return l.width == 12 && l.height == 12; }},
  };
  return all;
}
}  // namespace

const std::vector<std::string>& MechanicNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Mechanic& m : Mechanics()) out.emplace_back(m.name);
    return out;
  }();
  return names;
}

std::vector<std::string> LevelMechanics(const LevelProfile& level) {
  std::vector<std::string> out;
  for (const Mechanic& m : Mechanics())
    if (m.uses(level)) out.emplace_back(m.name);
  return out;
}

// The pointers must not be null, and their order is the play order that "new" is measured against.
// A level that uses no mechanic gets an empty text.
std::vector<MechanicLabel> LabelMechanics(const std::vector<const LevelProfile*>& levels) {
  std::map<std::string, size_t> cameIn;  // mechanic -> index of the level that brought it in
  std::vector<MechanicLabel> labels;
  for (size_t i = 0; i < levels.size(); ++i) {
    std::vector<std::string> used = LevelMechanics(*levels[i]);
    MechanicLabel label;
    // `used` is in table order, so the first unseen name wins. Other mechanics that are new on the
    // same level go unnamed, but they are still recorded below and cannot be new later.
    for (const std::string& m : used)
      if (!cameIn.count(m)) {
        label = {m, true};
        break;
      }
    // Reaching this branch means each name in `used` is already in `cameIn`, so the lookups in the
    // sort insert nothing.
    if (!label.isNew) {
      // Latest first; a stable sort keeps the fixed order between mechanics that came in on one level.
      std::stable_sort(used.begin(), used.end(),
                       [&](const std::string& a, const std::string& b) { return cameIn[a] > cameIn[b]; });
      // Holes are nearly every board's shape, so they name a level only when nothing else does.
      if (used.size() > 1) used.erase(std::remove(used.begin(), used.end(), "holes"), used.end());
      // With weed first used at index 3 and teleports at index 7, a later level using just these
      // two reads "teleports + weed".
      for (size_t k = 0; k < used.size() && k < 2; ++k) label.text += (k ? " + " : "") + used[k];
    }
    // emplace leaves an existing entry alone, so the index stays that of the first level to use
    // the mechanic.
    for (const std::string& m : used) cameIn.emplace(m, i);
    labels.push_back(label);
  }
  return labels;
}
