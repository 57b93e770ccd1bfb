// The branch: a twig across a slot that holds its chip in place (the slot passes nothing on and takes
// nothing in) until the chip itself is hit, which removes the branch and leaves the chip.
#pragma once

#include "board/BlockInterface.h"
#include "engine/core/Ref.h"

class SlotGravity;

class Branch : public BlockInterface {
 public:
  bool destroying = false;
  Ref<SlotGravity> gravity;  // its slot's, switched off while the branch lives

  void Start() override;
  void Initialize() override;
  void BlockCrush(bool force) override;
  // Only a hit on its own chip reaches it.
  bool CanBeCrushedByNearSlot() override { return false; }
  void OnDestroy() override;
};
