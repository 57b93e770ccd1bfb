// The row of tool buttons on the play screen: shows the buttons meant for the current level's limit.
#pragma once

#include <utility>
#include <vector>

#include "board/LevelProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

class BoosterList : public Component {
 public:
  // Each limit with a child shown under it (the child's object: a transform is reached through it).
  std::vector<std::pair<Limitation, Ref<GameObject>>> limitationPairs;

  // Pairs each direct child with every limit of its button, so add the list after its buttons.
  void Initialize();
  // With a level loaded: hides every child, then shows those paired with the level's limit.
  void Refresh();

  void Awake() override { Initialize(); }
  void OnEnable() override { Refresh(); }
};
