// The cross bomb: going off, it clears its whole row and column with a wave that runs outwards one cell
// at a time and does not stop at holes or walls.
#pragma once

#include "board/BlastArea.h"
#include "pieces/SpecialPiece.h"

class CrossBomb : public SpecialPiece, public BlastArea {
 public:
  void Awake() override;

  void Reach(const BlastCells& cells, BlastSink& sink) override;
  // The cell steps of the wave, also run by the combinations that spread it further.
  // Pins the chip at (x, y) so nothing falls before the wave arrives; whether the cell lies in the field.
  static bool Freez(int x, int y);
  // The wave at (x, y); whether the cell lies in the field.
  static bool Crush(int x, int y);

 protected:
  Routine DestroyChipRoutine() override;
};
