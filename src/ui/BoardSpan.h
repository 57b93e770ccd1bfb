// Keeps an interface element centred over the board on screen and, if asked, as wide as the board: the
// board stands beside the display in landscape, not in the screen's middle, and its width depends on the
// level, so a fixed layout cannot follow it.
#pragma once

#include "engine/core/Component.h"

class BoardSpan : public Component {
 public:
  bool centre = true;      // its centre over the board's (the element is anchored at its parent's centre)
  bool matchWidth = false;  // its width the board's, frame included

  BoardSpan() = default;
  BoardSpan(bool centreOnBoard, bool widthOfBoard) : centre(centreOnBoard), matchWidth(widthOfBoard) {}

  void OnEnable() override { Follow(); }
  // After the frame's routines, so this frame's camera and board are followed.
  void LateUpdate() override { Follow(); }
  void Follow();
};
