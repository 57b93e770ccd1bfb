// Draw order of the board's templates, back to front, in one place so every template family stacks the
// same way: tiles, markers and jelly under the chips, walls on the tile edges, blockers over the chips.
#pragma once

struct BoardLayers {
  static constexpr int slot = 0;
  static constexpr int exitMarker = 1;
  static constexpr int jelly = 2;
  static constexpr int wall = 3;
  static constexpr int chip = 10;
  static constexpr int blocker = 20;
  static constexpr int effect = 30;
};
