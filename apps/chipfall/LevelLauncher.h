// Starts the level given with --level as soon as the game has started, as if the player had
// chosen it on the map and pressed play; with --choose it only chooses it (its popup opens). With
// --open it then shows a page or panel by name, for screenshots of pages a player reaches by hand.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"

class LevelLauncher : public Component {
 public:
  explicit LevelLauncher(int levelNumber = 1, bool chooseOnly = false, std::string openName = "")
      : level(levelNumber), choose(chooseOnly), open(std::move(openName)) {}

  int level;  // 0: none
  bool choose;
  std::string open;

  void Start() override;

 private:
  Routine Launch();
};
