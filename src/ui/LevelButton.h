// A level's button on the level list: its number, its stored stars, a picture of its goal and a locked
// look above the player's progress. A tap on an unlocked button hands the level to the level registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ScoreStarFromMemory.h"

class LevelButton : public Component {
 public:
  int32_t level = 0;
  // One display per star, each lit from its own count up (see the content), and the row that holds them.
  std::vector<Ref<ScoreStarFromMemory>> stars;
  Ref<GameObject> starRow;
  Ref<Text> level_number;
  Ref<Image> background;
  Color unlockedTint = Color::white();
  Color lockedTint = Color::white();
  // The goal's picture, by target kind; a kind missing from the table shows none.
  Ref<Image> goalIcon;
  std::vector<FieldTarget> targets;
  std::vector<std::string> sprites;  // parallel to targets
  Ref<GameObject> lockIcon;
  Ref<Animation> anim;
  std::string frontierClip;  // loops on the level the player is up to
  std::string lockedClip;    // played when a locked button is tapped

  // Reads the level's stars and the player's progress again.
  void Initialize();
  // Above the player's highest unlocked level (everything is locked while no profile is loaded).
  bool IsLocked() const;
  void Lock();
  void Unlock();
  void OnClick();

  void Awake() override;
};
