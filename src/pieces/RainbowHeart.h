// The rainbow heart: going off, it sends out six lightning branches that wander from chip to neighbouring
// chip at random, each destroying up to ten chips, and never two branches the same chip.
#pragma once

#include <vector>

#include "board/BlastArea.h"
#include "engine/core/Ref.h"
#include "pieces/SpecialPiece.h"

class RainbowHeart : public SpecialPiece, public BlastArea {
 public:
  static constexpr int branches = 6;

  // Every chip a branch of this heart has struck, the heart first; shared by all branches.
  std::vector<Ref<Chip>> chips;
  int branchCount = 0;  // branches still running; -1 once all have finished

  void Awake() override;

  // The whole board: a branch may wander anywhere.
  void Reach(const BlastCells& cells, BlastSink& sink) override;
  Routine LightningBranch();

 protected:
  Routine DestroyChipRoutine() override;
};
