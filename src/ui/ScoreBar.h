// The score bar: a slider that fills towards the level's third-star score at a tenth of its range per
// second, and the one place that raises the session's star count as the shown score passes each star.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "ui/Notification.h"
#include "ui/StarType.h"

class ScoreBar : public Component {
 public:
  // Fired once for each star as it is awarded.
  static Notification<StarType> onStarGet;

  Ref<Slider> slider;
  float target = 0;
  float current = 0;
  int32_t max = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
