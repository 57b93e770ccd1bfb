// A teleport: a chip resting in this slot is sent to the target slot once the target is free, at most one
// every `delay` seconds.
#pragma once

#include "board/Side.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Slot;

class SlotTeleport : public Component {
 public:
  Ref<Slot> target;  // none until Initialize finds it
  Slot* slot = nullptr;  // same object
  int targetID = 0;  // the level's teleport id of this cell; 0 for none
  float lastTime = -10;  // game time of the last chip sent
  float delay = 0.15f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Finds the target; a teleport whose target is not on the board removes itself from its slot.
  void Initialize();

  // A teleport id names an authoring cell (x + 12 * row, counted from 1); this is that cell on the board.
  static int2 ConvertIDtoPosition(int teleportID);
};
