// The bomb: going off, it destroys the ring of eight cells around it and pushes the chips beyond outwards.
#pragma once

#include "board/BlastArea.h"
#include "pieces/SpecialPiece.h"

class SimpleBomb : public SpecialPiece, public BlastArea {
 public:
  void Awake() override;

  void Reach(const BlastCells& cells, BlastSink& sink) override;
  // One cell of the ring: its chip scored and destroyed, its blocker and jelly hit.
  static void NeighborMustDie(int x, int y);

 protected:
  Routine DestroyChipRoutine() override;
};
