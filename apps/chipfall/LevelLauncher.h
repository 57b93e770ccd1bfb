// Starts the level given with --level as soon as the game has started, as if the player had
// chosen it on the map and pressed play.
#pragma once

#include "engine/core/Component.h"

class LevelLauncher : public Component {
 public:
  explicit LevelLauncher(int levelNumber = 1) : level(levelNumber) {}

  int level;

  void Start() override;

 private:
  Routine Launch();
};
