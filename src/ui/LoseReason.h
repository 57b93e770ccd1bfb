// One sentence on the lose page about what the level still asked for: the points short of the first
// star, the colours left to collect, the sugar drops still on their way. Written when shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LoseReason : public Component {
 public:
  Ref<Text> label;  // the text on the same object unless set

  // Read from the session and the current level; empty when there is nothing sure to say (no level,
  // or a goal whose pieces went with the board, such as jelly and blocks).
  static std::string Describe();

  void Awake() override;
  void OnEnable() override;
};
