// The table of combinations: which two special pieces swapped into each other set off a combined effect,
// and the start of that effect in the holder of the second piece. The effects derive from this component.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Chip;
class Slot;
class SlotForChip;

// The chip types of two swapped pieces; the same pair whichever of the two was dragged.
struct BombPair {
  std::string a;
  std::string b;

  bool operator==(const BombPair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
  // A sum, so the hash does not depend on the order either.
  struct Hash {
    size_t operator()(const BombPair& p) const { return std::hash<std::string>{}(p.a) + std::hash<std::string>{}(p.b); }
  };
};

class BombMixEffect : public Component {
 public:
  // Pair -> the object template of its effect. Cleared when the scene is torn down.
  static inline std::unordered_map<BombPair, std::string, BombPair::Hash> data;

  // Registers the combinations in play; a pair already registered keeps its entry.
  static void Initialize();
  static bool ContainsPair(const std::string& pa, const std::string& pb) { return ContainsPair(BombPair{pa, pb}); }
  static bool ContainsPair(const BombPair& pair) { return data.count(pair) > 0; }
  // Puts a new effect of the pair into `slot`, pinned and not counted as falling; nothing for an unknown pair.
  static void Mix(const std::string& pa, const std::string& pb, SlotForChip* slot) { Mix(BombPair{pa, pb}, slot); }
  static void Mix(const BombPair& pair, SlotForChip* slot);

  Chip* chip = nullptr;  // the same object's, looked up on first use
  bool destroingLock = true;  // while set, being destroyed from outside leaves the effect in place

  Chip* GetChip();
  // Reached through Chip::DestroyChip; once unlocked, detaches the chip and removes the effect.
  void DestroyChipFunction();

  void Awake() override;
  // Starts the effect's routine.
  void Start() override;
  // An effect removed in the middle of its routine must not leave the session's count raised.
  void OnDisable() override;

 protected:
  virtual Routine MixEffect() = 0;
  // Whether the board is quiet enough for the effect to go off.
  virtual bool Quiet() const;
  // Waits a frame, then for the chip's slot (and moves there), then for a quiet board.
  Routine Opening();
  // Unlocks the effect and removes it.
  void Closing();
  // The slot of the effect's holder; null once it let go.
  Slot* GetSlot();
  // The cell of that slot; off the board, so every cell step skips it, when there is none.
  void GetCell(int& x, int& y);
  // The session's matching count, moved by exactly one and only for the session run it was raised in.
  void RaiseMatching();
  void LowerMatching();
  static void EventCounter();

 private:
  bool raised_ = false;
  int raisedEpoch_ = 0;
};
