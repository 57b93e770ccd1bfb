// The board's animations that move chips between holders: the state the swap works with, and the
// shrink-and-grow of a chip passing through a teleport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Chip;
class Slot;

class AnimationAssistant : public Component {
 public:
  static inline AnimationAssistant* main = nullptr;

  float swapDuration = 0.2f;  // seconds for swapped chips to travel one way
  bool swaping = false;  // only one swap runs at a time
  bool iteraction = false;  // swaps are allowed: set for each new level, cleared once its goal is reached

  void Awake() override;
  void OnDestroy() override;

  // Moves the chip into `target`: it shrinks away where it is, then grows back in the target slot.
  void TeleportChip(Chip* chip, Slot* target);
  Routine TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target);
};
