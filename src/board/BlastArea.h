// What a special piece would destroy if it went off, asked for when moves and targets are valued. A
// piece kind with a blast implements it beside its Chip; a chip without one has no blast area.
#pragma once

#include <vector>

class Chip;

class BlastArea {
 public:
  virtual ~BlastArea() = default;
  // Adds the chips the blast would destroy, the piece's own chip first: chains go on through
  // Chip::GetDangeredChips, which stops at a chip already in `stack`, so the own chip must be in it
  // before any other chip is asked.
  virtual void AddDangeredChips(std::vector<Chip*>& stack) = 0;
};
