// A slot's share of the refill: each frame it hands its resting chip on to the empty slot it falls
// into, or slides it diagonally into a shadowed slot; and the shadows, the slots no generator feeds.
#pragma once

#include "board/Side.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public Component {
 public:
  Slot* slot = nullptr;  // same object
  SlotForChip* slotForChip = nullptr;
  Ref<Chip> chip;  // the chip the last reaction looked at
  Side gravityDirection = Side::Bottom;
  // The side chips fall in from; Null when no slot feeds this one. Set while linking, before walls.
  Side fallingDirection = Side::Null;
  // No straight fall from a generator reaches this slot, so chips may slide in diagonally.
  bool shadow = false;

  void Awake() override;
  // Disabled under a branch, which holds its chip.
  void Update() override { GravityReaction(); }

  // Passes the resting chip on; also the answer to "GravityReaction", sent by a chip arriving here.
  void GravityReaction();
  void SlideLeft();
  void SlideRight();

  // Recomputes every shadow of the board: after the walls are built and whenever a blocker goes.
  static void Reshading();

 private:
  void OnGravityReaction();
  void Slide(int turn);
};
