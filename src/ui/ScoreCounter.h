// The score as a number that rolls up to the session's score, quickly at first and slower as it nears it.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ScoreCounter : public Component {
 public:
  Ref<Text> label;
  float updateSpeed = 1;  // share of the gap closed per game second
  int32_t target = 0;
  int32_t current = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
