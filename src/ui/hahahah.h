// The launch scene's loading bar: it fills at `speed` percent a second, counting in its text, then says
// "DONE!" and loads the game scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class hahahah : public Component {
 public:
  Ref<Image> LoadingBar;      // filled by the amount
  Ref<Text> TextIndicator;    // "42%", then "DONE!"
  Ref<GameObject> TextLoading;  // shown while the bar fills
  float currentAmount = 0;   // percent
  float speed = 125;         // percent per second
  int nextScene = 1;         // the game scene

  void Update() override;
};
