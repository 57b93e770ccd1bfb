// The tables of the level file format.
#include "board/LevelFormat.h"

#include <climits>

namespace {

using LayerChar = LevelFormat::LayerChar;

// Appends the digits after `head`, each with its own numeric value: '1' to '3' add the codes 1, 2
// and 3. The order matters because Find returns the first entry that fits.
std::vector<LayerChar> Digits(char from, char to, std::vector<LayerChar> head) {
  for (char c = from; c <= to; c++) head.push_back({c, c - '0'});
  return head;
}

}  // namespace

// The read and write functions of a layer over LevelProfile's Get/Set accessors.
#define CHIPFALL_LAYER(Name, fromCode)                                                      \
  [](const LevelProfile& p, int x, int y) { return static_cast<int>(p.Get##Name(x, y)); }, \
      [](LevelProfile& p, int x, int y, int code) { p.Set##Name(x, y, fromCode); }

const std::vector<LevelFormat::Layer>& LevelFormat::Layers() {
  // Built once, on the first call, and never changed, so the pointers Find returns stay valid.
  // CHIPFALL_LAYER fills two members of a row, read and then write; a row that gives a meaning
  // must therefore spell out clearsOutside first, even when it is false.
  static const std::vector<Layer> layers = {
      {"slot", {{'#', 1}, {'.', 0}}, CHIPFALL_LAYER(Slot, code != 0)},
      {"chip", Digits('1', '6', {{'.', 0}, {'S', 9}, {'-', -1}}), CHIPFALL_LAYER(Chip, code)},
      {"block", Digits('1', '3', {{'.', 0}, {'W', 4}, {'B', 5}, {'X', 6}}), CHIPFALL_LAYER(Block, code)},
      {"jelly", Digits('1', '2', {{'.', 0}}), CHIPFALL_LAYER(Jelly, code), false, "1 and 2 are the layers of jelly"},
      {"gravity", {{'.', 0}, {'v', 0}, {'<', 1}, {'^', 2}, {'>', 3}, {'*', 4}}, CHIPFALL_LAYER(Gravity, code)},
      {"generator", {{'G', 1}, {'.', 0}}, CHIPFALL_LAYER(Generator, code != 0), true},
      {"sugarDrop", {{'E', 1}, {'.', 0}}, CHIPFALL_LAYER(SugarDrop, code != 0), true},
      {"powerup", Digits('1', '5', {{'.', 0}}), CHIPFALL_LAYER(Powerup, code), false,
       "1 bomb, 2 cross bomb, 3 colour bomb, 4 rainbow heart, 5 ladybird"},
      {"wallV", {{'|', 1}, {'.', 0}}, CHIPFALL_LAYER(WallV, code != 0)},
      {"wallH", {{'_', 1}, {'.', 0}}, CHIPFALL_LAYER(WallH, code != 0)},
  };
  return layers;
}

#undef CHIPFALL_LAYER

// The first entry with the code wins. Gravity 0 belongs to both '.' and 'v' and is written as '.';
// swapping the two in the table would change the files written.
const LevelFormat::LayerChar* LevelFormat::Layer::Find(int code) const {
  for (const LayerChar& lc : chars)
    if (lc.code == code) return &lc;
  return nullptr;
}

const std::vector<LevelFormat::IntField>& LevelFormat::IntFields() {
  // LevelToJson reaches each field through its member pointer and Keys() takes the names from
  // here, so a new int setting needs only a row in this table for both. Only levelID may be
  // negative.
  static const std::vector<IntField> fields = {
      {"levelID", &LevelProfile::levelID, INT_MIN, INT_MAX},
      {"width", &LevelProfile::width, 1, LevelProfile::maxSize},
      {"height", &LevelProfile::height, 1, LevelProfile::maxSize},
      {"chipCount", &LevelProfile::chipCount, 1, 6},
      {"targetColorCount", &LevelProfile::targetColorCount, 0, INT_MAX},
      {"targetSugarDropsCount", &LevelProfile::targetSugarDropsCount, 0, INT_MAX},
      {"firstStarScore", &LevelProfile::firstStarScore, 0, INT_MAX},
      {"secondStarScore", &LevelProfile::secondStarScore, 0, INT_MAX},
      {"thirdStarScore", &LevelProfile::thirdStarScore, 0, INT_MAX},
      {"moveCount", &LevelProfile::moveCount, 0, INT_MAX},
      {"duration", &LevelProfile::duration, 0, INT_MAX},
  };
  return fields;
}

const std::vector<std::string>& LevelFormat::Keys() {
  // The lambda runs once, when the static is first initialized.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> all;
    for (const IntField& field : IntFields()) all.emplace_back(field.name);
    // These keys have no row in IntFields(), and LevelToJson writes each with code of its own.
    // Another key of this kind has to be added in both places.
    for (const char* other : {"buttonPortion", "target", "limitation", "countOfEachTargetCount", "layers", "teleports", "tip"})
      all.emplace_back(other);
    return all;
  }();
  return keys;
}

const LevelProfile& LevelFormat::Defaults() {
  // One shared instance that LevelToJson compares every profile against. A GetClone of it would
  // share its arrays, so a setter called on that clone would change the defaults; a plain copy has
  // its own.
  static const LevelProfile defaults;
  return defaults;
}
