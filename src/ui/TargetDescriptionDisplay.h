// The level's goal and limit in a sentence, for the screens that present a level.
#pragma once

#include <string>

#include "board/LevelProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TargetDescriptionDisplay : public Component {
 public:
  Ref<Text> text;

  // The goal sentence, a space and the limit sentence; empty without a level.
  static std::string Describe(const LevelProfile* level);

  void Awake() override;
  void OnEnable() override;
};
