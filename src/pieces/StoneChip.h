// The stone: a piece that never matches and breaks when a match forms beside it (or an effect hits its
// slot), scoring 10 and leaving a crumble effect behind.
#pragma once

#include "pieces/ChipKind.h"

class StoneChip : public ChipKind {
 public:
  void Awake() override;

 protected:
  Routine DestroyChipRoutine() override;
};
