// The blocker on a slot (block, weed, branch): it takes the hits meant for the slot's chip. The board
// builder and the hit entry points see blockers only through this interface.
#pragma once

#include "engine/core/Component.h"

class Slot;

class BlockInterface : public Component {
 public:
  Slot* slot = nullptr;  // the slot it sits on; the blocker is a child of that slot, so it never outlives it
  int eventCountBorn = 0;  // the session event of its creation or of its last hit that counted

  // Takes a hit. A second hit within one event counts only when `force` is set.
  virtual void BlockCrush(bool force) = 0;
  // Whether a match in a neighbouring slot hits it.
  virtual bool CanBeCrushedByNearSlot() = 0;
  // Called once `slot` is set and the blocker is registered on it.
  virtual void Initialize() = 0;
  // A block's hits still needed, from its block code (1 to 3), given before Initialize. Weed and branches
  // take one hit and have no level.
  virtual void SetLevel(int /*level*/) {}

  // A slot never keeps pointing at a blocker that is gone.
  void OnDestroy() override;

 protected:
  void RecordEvent();
  // The one-hit-per-event rule: false for an unforced hit in the recorded event; otherwise the hit counts
  // and its event is recorded.
  bool CountHit(bool force);
  // Opens the slot to chips again, unregisters this blocker from it and recomputes the shadows.
  void FreeSlot();
};
