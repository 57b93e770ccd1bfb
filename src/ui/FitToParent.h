// Shrinks an interface element evenly until it fits its parent with a margin, and lets it grow back to
// its own size when there is room: a popup made for a portrait screen still fits a landscape one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FitToParent : public Component {
 public:
  Vector2 margin{16, 16};  // canvas units kept free on each side, across and up and down

  // The scale that fits the element's rectangle into its parent's; 1 when it fits as it is.
  float FittingScale() const;
  void Fit();

  void OnEnable() override { Fit(); }
  // Each frame, so a resized window is followed at once; it is one rectangle lookup.
  void Update() override { Fit(); }
};
