// The board's animations that move chips between holders: the swap of two neighbours and the instant swap,
// the radial push of explosions, and the shrink-and-grow of a chip passing through a teleport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
  // Has the combinations registered before the first swap can ask for one (SwapRoutine.cpp).
  void Start() override;

  // Swaps the dragged chip `a` with its neighbour `b` while the session plays; `force` keeps the swap without
  // a match. Refused while another swap runs or the board is busy.
  void SwapTwoItem(Chip* a, Chip* b, bool force);
  // Whether a swap started now would be played: swaps allowed, none under way, the board ready for one and
  // moves or time left. Once the goal is reached, or the limit spent, none is.
  bool CanSwap() const;
  Routine SwapTwoItemRoutine(Ref<Chip> a, Ref<Chip> b, bool force);
  // Each chip takes the other's holder and a new movement id at once: no animation, no match test, no move.
  static void SwapTwoItemNow(Chip* a, Chip* b);

  // Moves the chip into `target`: it shrinks away where it is, then grows back in the target slot.
  void TeleportChip(Chip* chip, Slot* target);
  Routine TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target);
  // Pushes every chip within `radius` of `center` outwards, harder the closer it is (AnimationExplode.cpp).
  static void Explode(Vector3 center, float radius, float force);
};
