// The colour bomb: going off, it sends a bolt to every chip of its colour on the board, then destroys them
// all, other pieces of that colour included.
#pragma once

#include "board/BlastArea.h"
#include "engine/core/Math.h"
#include "pieces/SpecialPiece.h"

class ColorBomb : public SpecialPiece, public BlastArea {
 public:
  Color color;  // of the bolts

  void Awake() override;

  void Reach(const BlastCells& cells, BlastSink& sink) override;

 protected:
  Routine DestroyChipRoutine() override;

 private:
  // The chip of the bomb's colour at (x, y), other than the bomb itself.
  Chip* Target(int x, int y) const;
};
