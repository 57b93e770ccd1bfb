// A UI picture: a sprite by name (none draws a plain rectangle in its colour), tinted, optionally
// filled only in part (progress bars, timers).
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

class Image : public Graphic {
 public:
  enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

  std::string sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360 only
  bool preserveAspect = false;  // the sprite keeps its proportions inside the rectangle

  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; not-a-number reads as empty.
  void SetFillAmount(float value) { fillAmount_ = std::isnan(value) ? 0.f : Mathf::Clamp01(value); }

 private:
  float fillAmount_ = 1;
};
