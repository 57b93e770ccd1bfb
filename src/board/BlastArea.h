// What a special piece would destroy if it went off, asked for when moves and targets are valued. A
// piece kind with a blast implements it beside its Chip; a chip without one has no blast area.
#pragma once

#include <vector>

class Chip;

class BlastArea {
 public:
  virtual ~BlastArea() = default;
  // Adds the chips the blast would destroy, the piece's own chip first, each through Chip::AddDangered:
  // chains go on through Chip::GetDangeredChips, which stops at a chip taken already, so the own chip must
  // be taken before any other chip is asked.
  virtual void AddDangeredChips(std::vector<Chip*>& stack) = 0;
  // Whether what the blast takes depends on cells beyond the chips it takes (a colour picked over the whole
  // board): move search then cannot reuse the value across swaps.
  virtual bool ReadsWholeBoard() const { return false; }
};
