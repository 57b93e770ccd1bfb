// A level's button on the map: a stone with its number, coloured by the level's target, its stored
// stars above it and a padlock above the player's progress. The frontier level bounces; a tap on a locked
// one shakes it and says which level to finish first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/ScoreStarFromMemory.h"

class LevelButton : public Component {
 public:
  static constexpr float noteSeconds = 1.6f;  // how long the locked note stays

  int32_t level = 0;
  // One display per star, each lit from its own count up, and the row that holds them.
  std::vector<Ref<ScoreStarFromMemory>> stars;
  Ref<GameObject> starRow;
  Ref<TextMesh> level_number;
  Ref<SpriteRenderer> background;  // on the child "BG"
  std::vector<FieldTarget> targets;
  std::vector<std::string> sprites;  // parallel to targets; a kind missing from the table shows the first
  std::string locked_sprite;
  Ref<Animation> anim;
  Ref<GameObject> lockIcon;
  Ref<TextMesh> lockedNote;  // "Finish level N first"
  std::string frontierClip;  // loops on the level the player is up to
  std::string lockedClip;    // played when a locked button is tapped

  // Reads the level's stars and the player's progress again.
  void Initialize();
  // Above the player's progress (everything is locked while no profile is loaded).
  bool IsLocked() const;
  void Lock();
  void Unlock();
  void OnClick();

  void Awake() override;
  void Update() override;

 private:
  double noteUntil_ = -1;  // real time the locked note goes
};
