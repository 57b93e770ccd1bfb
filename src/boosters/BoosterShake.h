// The shaker: shuffles the board, answering the message its button sends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BoosterShake : public Component {
 public:
  static constexpr float quietHold = 0.1f;

  static inline bool busy = false;  // a shake is running; a second press waits for nothing and does nothing

  void Awake() override;
  // A button hidden mid-shake stops its routine, which would leave busy set for good.
  void OnDisable() override { busy = false; }

  void BoosterActivate();
  Routine CreatingBombs();
};
