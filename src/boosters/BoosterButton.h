// A button of an in-play tool. Only the booster last selected lives here so far: the store shows it.
#pragma once

#include <string>

#include "engine/core/Component.h"

class BoosterButton : public Component {
 public:
  // The item of the last booster button pressed; the store page and its icon show this item.
  static inline std::string boosterSelectedId;
};
