// The coloured plain chip: no effect of its own. Destroyed, it pops, and on a colour-collection level that
// still needs its colour it first flies to that colour's icon in the target bar.
#pragma once

#include "pieces/ChipKind.h"

class Animation;
class SpriteRenderer;

class SimpleChip : public ChipKind {
 public:
  Animation* anim = nullptr;
  SpriteRenderer* sprite = nullptr;

  void Awake() override;
  // Every plain chip that leaves the board counts as collected for its colour, however it leaves.
  void OnDisable() override;
  // The landing sound is the Chip's own; a plain chip adds nothing to it.
  void OnHit() {}

 protected:
  Routine DestroyChipRoutine() override;

 private:
  Routine FlyTo(Transform* icon);
};
