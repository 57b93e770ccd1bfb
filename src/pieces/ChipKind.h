// The base of every kind component that sits beside a Chip (plain chip, stone, sugar drop, and the
// special pieces): the link to its Chip, the piece's share of the session's `matching` count, and the
// "DestroyChipFunction" message that starts the kind's destroy routine.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Chip;

class ChipKind : public Component {
 public:
  Chip* chip = nullptr;  // same object, so it lives exactly as long as this component

  // True while the piece is busy going off; the session accepts no swap and starts no fall meanwhile.
  bool matching() const { return store_.mMatching; }
  // Changing it moves the session's count by one; setting the value it has does nothing.
  void SetMatching(bool value);

  // The answer to "DestroyChipFunction", which only Chip::DestroyChip sends.
  void DestroyChipFunction();

  void Awake() override;
  // A piece that goes away in the middle of its routine must not leave the count raised.
  void OnDisable() override;

 protected:
  virtual Routine DestroyChipRoutine() = 0;

 private:
  // The contribution belongs to a live piece and to the session run it was counted in: a clone starts
  // uncounted, and one counted before a session reset (which zeroes the count) takes nothing off after it.
  struct MatchingStore {
    bool mMatching = false;
    int epoch = 0;
    MatchingStore() = default;
    MatchingStore(const MatchingStore&) {}
    MatchingStore& operator=(const MatchingStore&) = delete;
  };
  MatchingStore store_;
};
