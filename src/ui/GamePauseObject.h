// The marker that keeps the game clock running: while no enabled instance exists, UIAssistant
// holds the time scale at 0. Pages where play goes on carry one.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class GamePauseObject : public Component {
 public:
  // Instances whose status is set. Invariant: only live instances count, so it returns to 0.
  static inline int32_t activeObjectsCount = 0;

  GamePauseObject() = default;
  // A clone starts uncounted; its own enable hook counts it.
  GamePauseObject(const GamePauseObject& o) : Component(o) {}

  bool status() const { return _status; }
  // Only a change of value moves activeObjectsCount.
  void status(bool value);

  void OnEnable() override { status(true); }
  void OnDisable() override { status(false); }
  void OnDestroy() override { status(false); }

 private:
  bool _status = false;
};
