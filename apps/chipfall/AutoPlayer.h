// The window's autoplay (--bot): the simulator's best bot plays whatever level is on the board, at a
// pace a person can follow, so a level can be watched or screenshotted from start to end page.
#pragma once

#include <random>

#include "engine/core/Component.h"

class AutoPlayer : public Component {
 public:
  explicit AutoPlayer(unsigned seed = 1) : rng(seed) {}

  void Update() override;

 private:
  std::mt19937 rng;
  float rested = 0;     // game seconds the board has been at rest
  bool continued = false;  // gave up at the out-of-moves offer already
};
