// Pictures and the tip of the level about to be played, for the level popup: the goal's picture beside
// the goal sentence, and the level's one-line tip with a picture of what it is about (hidden without a tip).
#pragma once

#include <functional>
#include <string>

#include "board/LevelProfile.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ChildrenMask.h"

// Shows the sprite `pick` chooses for the current level; none when it chooses none.
class LevelPicture : public Component {
 public:
  using Picker = std::function<std::string(const LevelProfile&)>;
  Picker pick;
  Ref<Image> image;  // the image on its own object

  LevelPicture() = default;
  explicit LevelPicture(Picker p) : pick(std::move(p)) {}
  void Awake() override { image = GetComponent<Image>(); }
  void OnEnable() override;
};

// Shows its children, with the tip in `text`, only when the current level has a tip.
class LevelTipDisplay : public ChildrenMask {
 public:
  Ref<Text> text;
  void OnEnable() override;
};
