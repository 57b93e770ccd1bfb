// What every piece that sits in a slot shares: colour id, kind name, its holder, the movement state
// gravity works on, the count of moving chips, and the generic destroy, hide, score and flash operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/Side.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Animation;
class BlastCells;
class Slot;
class SlotForChip;

class Chip : public Component {
 public:
  // Indexed by colour id: the suffixes of coloured template and object names, and the tint of effects.
  static inline const std::array<std::string, 6> chipTypes = {"Red", "Green", "Blue", "Yellow", "Purple", "Orange"};
  static constexpr std::array<Color, 6> colors = {{{0.75f, 0.3f, 0.3f, 1},
                                                   {0.3f, 0.75f, 0.3f, 1},
                                                   {0.3f, 0.5f, 0.75f, 1},
                                                   {0.75f, 0.75f, 0.3f, 1},
                                                   {0.75f, 0.3f, 0.75f, 1},
                                                   {0.75f, 0.6f, 0.3f, 1}}};
  static constexpr int universalColor = 10;  // a colour id that matches every colour
  static constexpr float velocityLimit = 17.0f;  // top gravity speed, units per second

  Ref<SlotForChip> parentSlot;
  std::string chipType = "None";  // set by the kind component
  int id = 0;  // colour id; negative never matches
  int powerId = 0;
  bool move = true;  // travelling by gravity or impulse
  bool destroyable = true;
  int movementID = 0;
  bool can_move = true;  // false pins the chip in its slot
  Vector3 impulse;
  Vector3 impulsParent{0, 0, -1};  // z = -1: no anchor yet
  bool destroying = false;
  float velocity = 1.0f;
  float acceleration = 20.0f;
  Ref<Animation> anim;

  // Whether the chip is counted in the session's gravity counter. Every start and stop of motion goes
  // through SetGravity, so the counter equals the number of live chips counted as moving.
  bool gravity() const { return count_.mGravity; }
  void SetGravity(bool value);

  void Awake() override;
  // The chip came to rest ("OnHit", sent by the movement): the landing sound.
  void OnHit();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Travels to the holder by gravity, or swings back to it after a push (ChipMotion.cpp).
  void Update() override;
  // A resting chip's frame step sleeps; a push or a new holder wakes it.
  void Wake() { SetUpdateIdle(false); }

  // Closer than this counts as one position: at rest in a holder, arrived, snapped.
  static bool SamePosition(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
  // SamePosition of the chip's world position and the place's. A chip resting right at the origin of its
  // parent place is told without walking either up the tree, as every resting chip is asked each frame; the
  // two walks would differ at most in the sign of a zero.
  static bool SitsOn(const Transform& chip, const Transform& place) {
    if (chip.parent() == &place && chip.localPosition == Vector3::zero()) return true;
    return SamePosition(chip.position(), place.position());
  }

  bool IsMatcheble() const;
  // The single entry point for destroying a piece; the kind component plays the destruction.
  void DestroyChip();
  // Removes the chip without its kind's effects: it shrinks away. `collection` counts it as collected.
  void HideChip(bool collection);
  void SetScore(float s);
  void Flashing(int eventCount);
  Routine FlashingUntil(int eventCount);
  // Lets go of the holder; the Field keeps its code.
  void ParentRemove();
  // The swap hook's usual handler: swaps the chip with the chip on `side` of its holder (ChipSwap.cpp).
  static void Swap(Chip* chip, Side side);

  // What this chip is worth to the current level's target, and what it would destroy going off (ChipValue.cpp).
  int GetPotencial();
  // The same on a view of the board's cells, leaving in `danger` the chips it counted.
  int GetPotencial(std::vector<Chip*>& danger, const BlastCells& cells);
  static int GetPotencial(int i);  // by power id, on score levels
  // The chips its going off would destroy, on the holders or on another view of the cells.
  std::vector<Chip*>& GetDangeredChips(std::vector<Chip*>& stack);
  std::vector<Chip*>& GetDangeredChips(std::vector<Chip*>& stack, const BlastCells& cells);
  // Taken into the danger set of the value being worked out; a blast chain stops at a chip taken already.
  static void AddDangered(std::vector<Chip*>& stack, Chip* chip);
  bool Dangered() const { return dangerWalk_ == dangerWalk; }

  // What a chip's going off reaches: nothing, only itself, or a blast (GetDangeredChips).
  enum class Reach { Nothing, Itself, Blast };
  Reach DangerReach() const;
  // Two cells whose chips the move search has exchanged in thought only; none by default.
  struct Exchange {
    const Slot* a = nullptr;
    const Slot* b = nullptr;
    Chip* HeldAt(const Slot& slot) const;
  };
  // What any chip destroyed on `slot` is worth there for the level's target, apart from the chip itself.
  static int CellWorth(Slot* slot);
  // The same, given how many of the slot's straight neighbours carry a blocker.
  static int CellWorth(Slot* slot, int blockedNeighbours);
  // While one lives, CellWorth is worked out once per cell: for searches, during which no blocker, jelly or
  // target changes.
  class CellWorthMemo {
   public:
    CellWorthMemo();
    ~CellWorthMemo();
    CellWorthMemo(const CellWorthMemo&) = delete;
    CellWorthMemo& operator=(const CellWorthMemo&) = delete;
  };
  // The value of a chip that reaches only itself, standing on `at` whose CellWorth is `cellWorth`.
  int SelfWorth(Slot* at, int cellWorth, const Exchange& exchange) const;

 private:
  static inline unsigned long long dangerWalk = 0;  // the value being worked out now
  unsigned long long dangerWalk_ = 0;  // the last one that took this chip

  // The count belongs to a live chip, never to the template it was cloned from: a copy starts uncounted.
  struct GravityCount {
    bool mGravity = false;
    int epoch = 0;         // the session epoch it was counted in; 0: no session counted it
    bool pending = false;  // created, not yet counted: that happens when it first becomes live
    GravityCount() = default;
    GravityCount(const GravityCount&) {}
    GravityCount& operator=(const GravityCount&) = delete;
  };

  Routine HideRoutine();
  void ImpulseMotion(const SlotForChip& holder, float dt);
  void GravityMotion(SlotForChip* holder, float dt);

  GravityCount count_;
};
