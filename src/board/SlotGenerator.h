// A generator slot: drops a new chip into its own slot whenever that slot is empty, at most one every
// `delay` seconds, and releases the level's sugar drops.
#pragma once

#include "engine/core/Component.h"

class Slot;
class SlotForChip;

class SlotGenerator : public Component {
 public:
  Slot* slot = nullptr;  // same object
  SlotForChip* slotForChip = nullptr;
  float lastTime = -10;  // game time of the last chip made
  float delay = 0.15f;
  // Chips (and stones and drops) the generators have made since the scene began; what a refill costs is
  // measured per chip made.
  static inline long chipsMade = 0;

  void Awake() override;
  void OnEnable() override { Wake(); }
  // Sleeps while its slot is full or blocked; the slot's WakeAround wakes it.
  void Update() override;
  void Wake() { SetUpdateIdle(false); }

 private:
  bool SugarDropIsDue() const;
};
