// The ladybird: going off, it takes off from its slot, flies a wobbling curve to a cell chosen by the
// level's goal and strikes what is there. Two ladybirds in flight never aim at the same cell.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "pieces/SpecialPiece.h"

class Slot;
class Transform;

class Ladybird : public SpecialPiece {
 public:
  // The targets of every ladybird in flight.
  static inline std::vector<Ref<Slot>> targetStack;

  Transform* directionSprite = nullptr;  // a child; its up axis is the heading
  Ref<Slot> target;
  bool targeting = false;

  void Awake() override;
  void OnDestroy() override;

  Routine Targeting();
  // By the level's goal: a standing block on block levels, else the chip of highest value; a free slot
  // of the board when neither is there. Never a cell another ladybird aims at.
  Slot* FindTarget() const;
  // The strike; whether the cell lies in the field.
  bool Crush(int x, int y);

 protected:
  Routine DestroyChipRoutine() override;

 private:
  Routine Fly();
  static bool Taken(const Slot* slot);
  void ReleaseTarget();
  Slot* Fallback() const;
};
