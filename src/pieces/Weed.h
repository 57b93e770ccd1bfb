// Weed: a creeping vine on a slot, gone after one hit, that spreads to a neighbouring slot after every
// move in which no weed was hit.
#pragma once

#include <string>
#include <vector>

#include "board/BlockInterface.h"
#include "engine/core/Routine.h"

class Animation;

class Weed : public BlockInterface {
 public:
  // Every weed on the board, dying ones included until they are gone; in the order they took root.
  static inline std::vector<Weed*> all;
  bool destroying = false;
  Animation* anim = nullptr;
  std::string crush_effect;  // template of the leaves left where it is torn out
  static inline int seed = 0;  // growth owed to the board and not yet placed
  static inline int lastWeedCrush = 0;  // the session's swapEvent at the last weed hit

  // Spreads the owed growth onto free neighbours of the weed, one slot per unit owed, as far as
  // there is room; what finds no room stays owed.
  static void Grow();

  void Start() override;
  void Initialize() override;
  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() override { return true; }
  void OnDestroy() override;

 private:
  Routine DestroyRoutine();
  void Remove();
};
