// The sugar drop: falls like any chip but never matches and cannot be destroyed by effects; once the
// board is at rest with the drop on an exit slot it is collected and falls off the screen.
#pragma once

#include "pieces/ChipKind.h"

class SugarChip : public ChipKind {
 public:
  // Sugar drops on the board; the generators release the next one by it.
  static inline int live_count = 0;

  bool live() const { return live_.value; }
  void SetLive(bool value);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  Routine DestroyChipRoutine() override;

 private:
  // A clone is not on the board until its own creation counts it.
  struct LiveStore {
    bool value = false;
    LiveStore() = default;
    LiveStore(const LiveStore&) {}
    LiveStore& operator=(const LiveStore&) = delete;
  };
  LiveStore live_;
};
