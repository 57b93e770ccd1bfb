// The blocker on a slot (block, weed, branch): it takes the hits meant for the slot's chip. The board
// builder and the hit entry points see blockers only through this interface.
#pragma once

#include "engine/core/Component.h"

class Slot;

class BlockInterface : public Component {
 public:
  Slot* slot = nullptr;  // the slot it sits on; the blocker is a child of that slot, so it never outlives it

  // Takes a hit. A second hit within one event counts only when `force` is set.
  virtual void BlockCrush(bool force) = 0;
  // Whether a match in a neighbouring slot hits it.
  virtual bool CanBeCrushedByNearSlot() = 0;
  // Called once `slot` is set and the blocker is registered on it.
  virtual void Initialize() = 0;
  // The builder hands every blocker its block code before Initialize; only a block with several hits
  // keeps it (as its level), the other kinds take one hit whatever the code.
  virtual void SetLevel(int /*level*/) {}
};
