// A level object of the game scene: it registers its description in the level registry under its
// position among its siblings, and LoadLevel makes a registered level the current one.
#pragma once

#include <map>
#include <memory>

#include "board/LevelProfile.h"
#include "engine/core/Component.h"

class Level : public Component {
 public:
  // Level number to description; filled as the level objects are created.
  static inline std::map<int, std::shared_ptr<LevelProfile>> all;

  std::shared_ptr<LevelProfile> profile;

  Level() : profile(std::make_shared<LevelProfile>()) {}
  explicit Level(std::shared_ptr<LevelProfile> description)
      : profile(description ? std::move(description) : std::make_shared<LevelProfile>()) {}

  // Registers the description as level (sibling index + 1), then removes the object: only the
  // description is needed from here on.
  void Awake() override;

  // Makes level `key` current and offers to start it, or says there are no lives left. Ignored while a
  // panel animates or when no level has that number.
  static void LoadLevel(int key);
};
