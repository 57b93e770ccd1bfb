// The authored description of one level: the board's shape and contents on the 12 x 12 authoring grid
// (row 0 at the top, cell index x + 12 * y) and the level's rules.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

enum class FieldTarget { None = 0, Jelly = 1, Block = 2, Color = 3, SugarDrop = 4 };
enum class Limitation { Moves = 0, Time = 1 };

// "None", "Jelly", ...; "" for a value outside the enum.
std::string_view FieldTargetName(FieldTarget target);
std::string_view LimitationName(Limitation limitation);

class LevelProfile {
 public:
  static constexpr int maxSize = 12;
  static constexpr int cellCount = maxSize * maxSize;

  template <class T>
  using CellArray = std::shared_ptr<std::array<T, cellCount>>;

  // The level being played. Shared with the registry entry it came from, so it outlives a registry reset.
  static inline std::shared_ptr<LevelProfile> main;

  int levelID = 0;
  int level = 0;
  int width = 9;
  int height = 9;
  int chipCount = 6;
  int targetColorCount = 30;
  int targetSugarDropsCount = 0;
  int firstStarScore = 100;
  int secondStarScore = 200;
  int thirdStarScore = 300;
  float buttonPortion = 0.0f;
  FieldTarget target = FieldTarget::None;
  Limitation limitation = Limitation::Moves;
  int moveCount = 30;
  int duration = 100;
  // One line shown to the player before the level starts; empty for none. At most tipMaxLength characters.
  std::string tip;
  static constexpr int tipMaxLength = 80;
  // The arrays are never null. They are shared only between a description and its clones (GetClone).
  std::shared_ptr<std::array<int, 6>> countOfEachTargetCount;
  CellArray<bool> slot;
  CellArray<int> gravity;
  CellArray<bool> generator;
  CellArray<int> teleport;
  CellArray<bool> sugarDrop;
  CellArray<int> chip;
  CellArray<int> jelly;
  CellArray<int> block;
  CellArray<int> powerup;
  CellArray<bool> wallV;
  CellArray<bool> wallH;

  LevelProfile();
  // A copy owns new arrays with the same contents; sharing them is what GetClone is for.
  LevelProfile(const LevelProfile& other);
  LevelProfile& operator=(const LevelProfile& other);

  // Authoring-grid accessors; x and y must lie in 0..11. Outside that a getter logs and returns false / 0 and a
  // setter logs and changes nothing (so (12, 0) never aliases (0, 1)).
  bool GetSlot(int x, int y) const;
  void SetSlot(int x, int y, bool value);
  int GetGravity(int x, int y) const;
  void SetGravity(int x, int y, int value);
  bool GetGenerator(int x, int y) const;
  void SetGenerator(int x, int y, bool value);
  int GetTeleport(int x, int y) const;
  void SetTeleport(int x, int y, int value);
  bool GetSugarDrop(int x, int y) const;
  void SetSugarDrop(int x, int y, bool value);
  int GetChip(int x, int y) const;
  void SetChip(int x, int y, int value);
  int GetJelly(int x, int y) const;
  void SetJelly(int x, int y, int value);
  int GetBlock(int x, int y) const;
  void SetBlock(int x, int y, int value);
  int GetPowerup(int x, int y) const;
  void SetPowerup(int x, int y, int value);
  bool GetWallV(int x, int y) const;
  void SetWallV(int x, int y, bool value);
  bool GetWallH(int x, int y) const;
  void SetWallH(int x, int y, bool value);

  // Entry `index` (0..5) of countOfEachTargetCount; outside that: logged, 0 / no change.
  int GetTargetCount(int index) const;
  void SetTargetCount(int index, int count);

  // A new description with this one's settings and level number, sharing (not copying) countOfEachTargetCount
  // and every per-cell array; its levelID is 0. Handed out by pointer so no later copy can break the sharing.
  std::shared_ptr<LevelProfile> GetClone() const;
};
