// Where the play screen's parts go on a screen: the display (a bar across the top in portrait, a column at
// the left in landscape), the band of the tool buttons (under the board in portrait, at the foot of the
// side column in landscape) and the space left for the board. The display is built from these sizes and the field camera
// fits the board into what is left, so the two can never overlap whatever the window's size.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

struct HudLayout {
  // Canvas units, at the canvas scale of the game's interface.
  static constexpr float portraitBar = 96;  // the display across the top
  static constexpr float sideWidth = 280;   // the display down the left side
  static constexpr float sideMargin = 16;   // around the side column
  static constexpr float toolBand = 104;    // tool buttons under the board (portrait)
  static constexpr float sideToolBand = 96;  // tool buttons at the foot of the side column (landscape)
  static constexpr float gap = 8;           // between the board and what stands beside it
  // The interface's reference resolution and match, the same the pages' canvas uses.
  static constexpr Vector2 referenceResolution{540, 960};
  static constexpr float matchWidthOrHeight = 0.5f;

  bool landscape = false;
  float scale = 1;  // screen pixels per canvas unit
  // Screen pixels, origin bottom-left.
  Rect hud;    // the display's own rectangle
  Rect tools;  // the tool buttons' band
  Rect board;  // the space for the board, clear of both

  // The layout of a screen of `width` x `height` pixels; the orientation follows the screen's.
  static HudLayout For(int width, int height);
  // The layout of the current screen.
  static HudLayout Current();
};
