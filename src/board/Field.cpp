// Bounds-checked reads of the board grids and the first chip generation.
#include "board/Field.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

constexpr int stoneCode = 9;

template <class T>
FieldGrid<T> NewGrid(int w, int h) {
  return FieldGrid<T>(w, std::vector<T>(h, T{}));
}

// The chip codes level data may carry: random (0), a fixed colour (1..6), a stone (9), or none (negative).
bool IsChipCode(int code) { return code <= 6 || code == stoneCode; }

}  // namespace

Field::Field(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {
  slots = NewGrid<bool>(width, height);
  teleport = NewGrid<int>(width, height);
  generator = NewGrid<bool>(width, height);
  sugarDrop = NewGrid<bool>(width, height);
  chips = NewGrid<int>(width, height);
  powerUps = NewGrid<int>(width, height);
  blocks = NewGrid<int>(width, height);
  jellies = NewGrid<int>(width, height);
  wallsH = NewGrid<bool>(width, height);
  wallsV = NewGrid<bool>(width, height);
}

bool Field::GetSlot(int x, int y) const { return Inside(x, y) && slots[x][y]; }

int Field::GetChip(int x, int y) const { return Inside(x, y) ? chips[x][y] : 0; }

bool Field::AllColorsTaken(int x, int y) const {
  std::array<bool, 7> taken{};
  for (int code : {GetChip(x, y + 1), GetChip(x + 1, y), GetChip(x, y - 1), GetChip(x - 1, y)})
    if (code >= 1 && code <= ColorsInPlay()) taken[code] = true;
  return std::count(taken.begin(), taken.end(), true) == ColorsInPlay();
}

void Field::NewRandomChip(int x, int y, bool unmatching) {
  if (!Inside(x, y)) {
    Log::Write("Field.NewRandomChip: cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the board");
    return;
  }
  int& code = chips[x][y];
  if (code == -1) return;
  code = Random::Range(1, ColorsInPlay() + 1);
  if (!unmatching) return;
  // When every colour in play sits next to the cell (few colours, authored neighbours or holes) no draw can
  // succeed, so the first draw stands and repeats a neighbour's colour. Otherwise a free colour exists and
  // the redraw ends.
  if (AllColorsTaken(x, y)) return;
  while (code == GetChip(x, y + 1) || code == GetChip(x + 1, y) || code == GetChip(x, y - 1) ||
         code == GetChip(x - 1, y))
    code = Random::Range(1, ColorsInPlay() + 1);
}

void Field::FirstChipGeneration() {
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++) {
      int& code = chips[x][y];
      int block = blocks[x][y];
      if (!slots[x][y] || (block > 0 && block != 5)) code = -1;
      // A branch always holds a chip, but a hole never gets one, branch or not: nothing could hold it.
      if (slots[x][y] && block == 5 && code == -1) code = 0;
      if (!IsChipCode(code)) {
        Log::Write("Field.FirstChipGeneration: chip code " + std::to_string(code) + " at (" + std::to_string(x) +
                   ", " + std::to_string(y) + ") is not valid level data; the cell starts without a chip");
        code = -1;
      }
    }

  // Column by column from the bottom, so the cells left of and below a cell are final when it is drawn.
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++)
      if (chips[x][y] == 0) NewRandomChip(x, y, true);

  for (auto& column : chips)
    for (int& code : column)
      if (code > 0 && code != stoneCode) code -= 1;

  // Swapping each entry only with a lower one (j < k) makes the mask a single cycle: no colour maps to itself.
  colorMask = {0, 1, 2, 3, 4, 5};
  for (int k = 5; k >= 1; k--) std::swap(colorMask[Random::Range(0, k)], colorMask[k]);

  for (auto& column : chips)
    for (int& code : column)
      if (code >= 0 && code != stoneCode) code = colorMask[code];
}
