// Shows its children only in one screen orientation, re-checked whenever the screen changes size; a
// square screen counts as portrait.
#pragma once

#include "ui/ChildrenMask.h"

class ScreenOrientationMask : public ChildrenMask {
 public:
  enum class ScreenOrientation { Portrait = 0, Landscape = 1 };

  ScreenOrientation screenOrientation = ScreenOrientation::Portrait;

  ScreenOrientationMask() = default;
  explicit ScreenOrientationMask(ScreenOrientation orientation) : screenOrientation(orientation) {}

  void UpdateContent();
  void Awake() override;
  void OnEnable() override { UpdateContent(); }
};
