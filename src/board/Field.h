// The runtime grids of the built board, in field coordinates (row 0 at the bottom), and the first random
// filling of the board with its per-play colour mask.
#pragma once

#include <array>
#include <vector>

#include "board/LevelProfile.h"

// Indexed grid[x][y] in field coordinates.
template <class T>
using FieldGrid = std::vector<std::vector<T>>;

class Field {
 public:
  int width = 0;
  int height = 0;
  int chipCount = 0;
  FieldGrid<bool> slots;
  FieldGrid<int> teleport;
  FieldGrid<bool> generator;
  FieldGrid<bool> sugarDrop;
  FieldGrid<int> chips;
  FieldGrid<int> powerUps;
  FieldGrid<int> blocks;
  FieldGrid<int> jellies;
  FieldGrid<bool> wallsH;
  FieldGrid<bool> wallsV;
  // Logical colour i plays as real colour colorMask[i]; set by FirstChipGeneration, taken over by the session.
  std::array<int, 6> colorMask = {0, 1, 2, 3, 4, 5};

  // Every grid [w][h], zero-filled. A negative size counts as 0.
  Field(int w, int h);

  // Out-of-board cells read as false / 0.
  bool GetSlot(int x, int y) const;
  int GetChip(int x, int y) const;

  // Field row y shows authoring row height - 1 - y: authoring rows count from the top, field rows from the bottom.
  int AuthoringY(int y) const { return height - 1 - y; }

  // Copies one authoring layer of the description into a grid, flipping the rows; for example
  // field.ReadLayer(field.chips, profile, &LevelProfile::GetChip).
  template <class T>
  void ReadLayer(FieldGrid<T>& grid, const LevelProfile& profile, T (LevelProfile::*get)(int, int) const) const {
    for (int x = 0; x < width; x++)
      for (int y = 0; y < height; y++) grid[x][y] = (profile.*get)(x, AuthoringY(y));
  }

  void NewRandomChip(int x, int y, bool unmatching);
  // Expects chips and blocks to hold the level's codes; leaves real colour ids, 9 for stones, negative for none.
  void FirstChipGeneration();

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  bool AllColorsTaken(int x, int y) const;
  // chipCount held to 1..6, so every drawn code indexes the colour mask.
  int ColorsInPlay() const { return chipCount < 1 ? 1 : chipCount > 6 ? 6 : chipCount; }
};
