// Defaults, guarded authoring-grid accessors and cloning of level descriptions.
#include "board/LevelProfile.h"

#include <string>

#include "engine/core/Log.h"

namespace {

// The limits are those of the authoring grid, not the level's width and height, so cells outside a
// 9 x 9 board can still be read and written.
bool InsideGrid(int x, int y, const char* accessor) {
  if (x >= 0 && x < LevelProfile::maxSize && y >= 0 && y < LevelProfile::maxSize) return true;
  Log::Write(std::string("LevelProfile.") + accessor + ": cell (" + std::to_string(x) + ", " + std::to_string(y) +
             ") is outside the 12 x 12 authoring grid");
  return false;
}

template <class T>
T Read(const LevelProfile::CellArray<T>& cells, int x, int y, const char* accessor) {
  // The index is formed only after both coordinates have passed: (2, 1) is entry 14. T{} is false
  // for the bool layers and 0 for the int ones.
  return InsideGrid(x, y, accessor) ? (*cells)[x + LevelProfile::maxSize * y] : T{};
}

// Changes the array in place and never replaces the pointer, so a write is seen by every clone
// that shares the array.
template <class T>
void Write(LevelProfile::CellArray<T>& cells, int x, int y, T value, const char* accessor) {
  if (InsideGrid(x, y, accessor)) (*cells)[x + LevelProfile::maxSize * y] = value;
}

// Each call allocates a new array, so no two layers of a profile share one. The argument picks the
// element type: `true` makes a bool layer, 0 an int layer.
template <class T>
LevelProfile::CellArray<T> Filled(T value) {
  auto cells = std::make_shared<std::array<T, LevelProfile::cellCount>>();
  cells->fill(value);
  return cells;
}

// A new array with the same contents, held by nobody else yet. It dereferences its argument, which
// must not be null.
template <class T>
std::shared_ptr<T> Owned(const std::shared_ptr<T>& shared) {
  return std::make_shared<T>(*shared);
}

}  // namespace

std::string_view FieldTargetName(FieldTarget target) {
  // There is no default case, so a compiler can warn when a new enumerator has no name here.
  // LevelToJson writes these names into level files, so changing one changes the format.
  switch (target) {
    case FieldTarget::None: return "None";
    case FieldTarget::Jelly: return "Jelly";
    case FieldTarget::Block: return "Block";
    case FieldTarget::Color: return "Color";
    case FieldTarget::SugarDrop: return "SugarDrop";
  }
  return "";
}

std::string_view LimitationName(Limitation limitation) {
  switch (limitation) {
    case Limitation::Moves: return "Moves";
    case Limitation::Time: return "Time";
  }
  return "";
}

LevelProfile::LevelProfile()
    : countOfEachTargetCount(std::make_shared<std::array<int, 6>>()),
      slot(Filled(true)),
      gravity(Filled(0)),
      generator(Filled(false)),
      teleport(Filled(0)),
      sugarDrop(Filled(false)),
      chip(Filled(0)),
      jelly(Filled(0)),
      block(Filled(0)),
      powerup(Filled(0)),
      wallV(Filled(false)),
      wallH(Filled(false)) {
  countOfEachTargetCount->fill(0);
  // Both rows span all twelve columns whatever the board's width: generator entries 0 to 11 and
  // sugarDrop entries 132 to 143. With the default height of 9, row 11 lies outside the board.
  for (int x = 0; x < maxSize; x++) {
    (*generator)[x] = true;                           // authoring row 0, the top
    (*sugarDrop)[x + maxSize * (maxSize - 1)] = true;  // authoring row 11, the bottom of a full-height board
  }
}

// The array pointers are still null when the assignment starts. That works because operator=
// replaces them without ever looking into the old ones.
LevelProfile::LevelProfile(const LevelProfile& other) { *this = other; }

LevelProfile& LevelProfile::operator=(const LevelProfile& other) {
  // More than a shortcut: going on would give this profile new arrays and so cut it off from
  // clones that share the present ones.
  if (this == &other) return *this;
  // Unlike GetClone, a copy keeps the levelID as well. A new field must be added both here and in
  // GetClone, or it is silently left at its old or default value.
  levelID = other.levelID;
  level = other.level;
  width = other.width;
  height = other.height;
  chipCount = other.chipCount;
  targetColorCount = other.targetColorCount;
  targetSugarDropsCount = other.targetSugarDropsCount;
  firstStarScore = other.firstStarScore;
  secondStarScore = other.secondStarScore;
  thirdStarScore = other.thirdStarScore;
  buttonPortion = other.buttonPortion;
  target = other.target;
  limitation = other.limitation;
  moveCount = other.moveCount;
  duration = other.duration;
  tip = other.tip;
  // From here on the target gets new arrays. Clones made from it earlier keep the old ones, so the
  // sharing between them ends with the assignment.
  countOfEachTargetCount = Owned(other.countOfEachTargetCount);
  slot = Owned(other.slot);
  gravity = Owned(other.gravity);
  generator = Owned(other.generator);
  teleport = Owned(other.teleport);
  sugarDrop = Owned(other.sugarDrop);
  chip = Owned(other.chip);
  jelly = Owned(other.jelly);
  block = Owned(other.block);
  powerup = Owned(other.powerup);
  wallV = Owned(other.wallV);
  wallH = Owned(other.wallH);
  return *this;
}

// The accessors below pass their own name along for the log line. They check only the position,
// not the value: a setter stores any code, and LayerRows has to cope with one that has no
// character.
bool LevelProfile::GetSlot(int x, int y) const { return Read(slot, x, y, "GetSlot"); }
void LevelProfile::SetSlot(int x, int y, bool value) { Write(slot, x, y, value, "SetSlot"); }
int LevelProfile::GetGravity(int x, int y) const { return Read(gravity, x, y, "GetGravity"); }
void LevelProfile::SetGravity(int x, int y, int value) { Write(gravity, x, y, value, "SetGravity"); }
bool LevelProfile::GetGenerator(int x, int y) const { return Read(generator, x, y, "GetGenerator"); }
void LevelProfile::SetGenerator(int x, int y, bool value) { Write(generator, x, y, value, "SetGenerator"); }
// 0 means no teleport; otherwise the value is 1 + x + 12 * y of the target, as LevelToJson decodes
// it. A teleport to (0, 1) is stored as 13.
int LevelProfile::GetTeleport(int x, int y) const { return Read(teleport, x, y, "GetTeleport"); }
void LevelProfile::SetTeleport(int x, int y, int value) { Write(teleport, x, y, value, "SetTeleport"); }
bool LevelProfile::GetSugarDrop(int x, int y) const { return Read(sugarDrop, x, y, "GetSugarDrop"); }
void LevelProfile::SetSugarDrop(int x, int y, bool value) { Write(sugarDrop, x, y, value, "SetSugarDrop"); }
int LevelProfile::GetChip(int x, int y) const { return Read(chip, x, y, "GetChip"); }
void LevelProfile::SetChip(int x, int y, int value) { Write(chip, x, y, value, "SetChip"); }
int LevelProfile::GetJelly(int x, int y) const { return Read(jelly, x, y, "GetJelly"); }
void LevelProfile::SetJelly(int x, int y, int value) { Write(jelly, x, y, value, "SetJelly"); }
int LevelProfile::GetBlock(int x, int y) const { return Read(block, x, y, "GetBlock"); }
void LevelProfile::SetBlock(int x, int y, int value) { Write(block, x, y, value, "SetBlock"); }
int LevelProfile::GetPowerup(int x, int y) const { return Read(powerup, x, y, "GetPowerup"); }
void LevelProfile::SetPowerup(int x, int y, int value) { Write(powerup, x, y, value, "SetPowerup"); }
bool LevelProfile::GetWallV(int x, int y) const { return Read(wallV, x, y, "GetWallV"); }
void LevelProfile::SetWallV(int x, int y, bool value) { Write(wallV, x, y, value, "SetWallV"); }
bool LevelProfile::GetWallH(int x, int y) const { return Read(wallH, x, y, "GetWallH"); }
void LevelProfile::SetWallH(int x, int y, bool value) { Write(wallH, x, y, value, "SetWallH"); }

int LevelProfile::GetTargetCount(int index) const {
  // The array has six entries whatever chipCount is, so an index at or above chipCount is still
  // accepted up to 5.
  if (index >= 0 && index < 6) return (*countOfEachTargetCount)[index];
  Log::Write("LevelProfile.GetTargetCount: index " + std::to_string(index) + " is outside 0..5");
  return 0;
}

// Writes into the array that clones share, so a new count shows in them too. The count itself is
// stored unchecked.
void LevelProfile::SetTargetCount(int index, int count) {
  if (index >= 0 && index < 6) {
    (*countOfEachTargetCount)[index] = count;
    return;
  }
  Log::Write("LevelProfile.SetTargetCount: index " + std::to_string(index) + " is outside 0..5");
}

std::shared_ptr<LevelProfile> LevelProfile::GetClone() const {
  // The constructor gives the clone default arrays first; the pointer assignments below let go of
  // them. levelID is not assigned, so it stays 0 and LevelToJson leaves it out for a clone.
  auto clone = std::make_shared<LevelProfile>();
  clone->level = level;
  clone->width = width;
  clone->height = height;
  clone->chipCount = chipCount;
  clone->targetColorCount = targetColorCount;
  clone->targetSugarDropsCount = targetSugarDropsCount;
  clone->firstStarScore = firstStarScore;
  clone->secondStarScore = secondStarScore;
  clone->thirdStarScore = thirdStarScore;
  clone->buttonPortion = buttonPortion;
  clone->target = target;
  clone->limitation = limitation;
  clone->moveCount = moveCount;
  clone->duration = duration;
  clone->tip = tip;
  // From here on pointers are copied, not contents. After clone->SetChip(0, 0, 3) the original's
  // GetChip(0, 0) returns 3 too, while a change to clone->moveCount stays in the clone.
  clone->countOfEachTargetCount = countOfEachTargetCount;
  clone->slot = slot;
  clone->gravity = gravity;
  clone->generator = generator;
  clone->teleport = teleport;
  clone->sugarDrop = sugarDrop;
  clone->chip = chip;
  clone->jelly = jelly;
  clone->block = block;
  clone->powerup = powerup;
  clone->wallV = wallV;
  clone->wallH = wallH;
  return clone;
}
