// Whether a level that reads well can also end: colours enough to come to rest, a colour goal the colours
// in play can meet, gravity that comes to rest, a generator, and chips for every slot. The format check
// (ParseLevel) does not ask this, so tests and scenarios may still build such boards on purpose.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "board/Side.h"

// The board a level will build, worked out from its description by the board's own rules without building
// it: links cut by walls as the builder records them, gravity directions, teleport targets, generators and the
// generators' shadows. Cells are in field coordinates (row 0 at the bottom), index x + width * y.
struct LevelBoardModel {
  int width = 0;
  int height = 0;
  std::vector<bool> slot;
  std::vector<bool> generator;
  // A blocker stands on the cell (block codes 1 to 5); all false for the board once blockers are gone.
  std::vector<bool> blocker;
  std::vector<Side> gravity;
  // The linked neighbour on each side (by Side value), -1 where there is none.
  std::vector<std::array<int, 9>> link;
  // The cell a teleport sends chips to, -1 where there is none.
  std::vector<int> teleport;
  // No straight fall from a generator reaches the cell (the only cells diagonal slides fill).
  std::vector<bool> shadow;

  // The board as it is built, or, with `withBlockers` false, as it will be once every blocker is gone.
  static LevelBoardModel Of(const LevelProfile& level, bool withBlockers);

  int Index(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height ? x + width * y : -1; }
  int Link(int cell, Side side) const { return cell < 0 ? -1 : link[static_cast<size_t>(cell)][SideValue(side)]; }
  // The cells a chip from some generator can reach through falls, diagonal slides and teleports.
  std::vector<bool> Reachable() const;
  // Each closed loop of gravity links, its cells in the order chips would go round.
  std::vector<std::vector<int>> GravityCircles() const;
};

// Appends "fileName: field: what is wrong" for each reason the level could never end (cells named as in the
// level's layers: (column, row from the top)) and returns whether there was none.
bool CheckLevelCanEnd(const LevelProfile& level, const std::string& fileName, std::vector<std::string>& errors);
