// The goal of a colour-collection level: one icon per colour with the count still to collect, shown
// only for the colours that still need chips.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "ui/ModeMask.h"

class ColorTargetBar : public Component {
 public:
  // By chip colour id.
  std::array<Ref<GameObject>, 6> items;
  std::array<Ref<Text>, 6> counters;
  Ref<ModeMask> modeMask;
  int32_t z = 0;
  bool active = true;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
