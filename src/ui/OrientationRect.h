// Gives an interface element one rectangle in portrait and another in landscape, applied when it is enabled
// and whenever the screen changes size; a square screen counts as portrait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class OrientationRect : public Component {
 public:
  // A rectangle by its anchors in the parent, with its offset from them and the size it adds to their span.
  struct Box {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{0, 0};
  };

  Box portrait;
  Box landscape;

  OrientationRect() = default;
  OrientationRect(Box inPortrait, Box inLandscape) : portrait(inPortrait), landscape(inLandscape) {}

  void Apply();

  // Subscribed here so that it runs before the resize subscribers of components added after it, which
  // lay out their content inside this rectangle.
  void Awake() override;
  void OnEnable() override { Apply(); }
};
