// The game scene: every singleton with its authored content, the interface and the levels, created
// in the order start-up relies on. The window, the simulator and the tests all build it here.
#pragma once

#include <memory>
#include <vector>

#include "board/LevelProfile.h"

struct GameSceneOptions {
  // Registered as the level objects: a level whose `level` is set keeps that number, others follow on.
  std::vector<std::shared_ptr<LevelProfile>> levels;
};

void BuildGameScene(const GameSceneOptions& options);

// The shipped levels (content/levels), with one log line per problem; a bad file leaves only its own
// level out.
std::vector<std::shared_ptr<LevelProfile>> LoadShippedLevels();
