// The play screen's rectangles for a screen size.
#include "ui/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"

namespace {
// The canvas's own scale rule (a log blend of the width and height ratios), for a given screen.
float CanvasScale(float w, float h) {
  const Vector2 ref = HudLayout::referenceResolution;
  float logWidth = std::log2(w / ref.x), logHeight = std::log2(h / ref.y);
  return std::exp2(logWidth + (logHeight - logWidth) * HudLayout::matchWidthOrHeight);
}
}  // namespace

HudLayout HudLayout::For(int width, int height) {
  HudLayout l;
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  l.landscape = width > height;  // a square screen counts as portrait, as everywhere in the interface
  l.scale = CanvasScale(w, h);
  const float s = l.scale;
  if (l.landscape) {
    l.hud = Rect(sideMargin * s, sideMargin * s, sideWidth * s, h - 2 * sideMargin * s);
    const float left = l.hud.xMax() + gap * s;
    l.tools = Rect(l.hud.xMin(), 0, l.hud.width, sideToolBand * s);
    l.board = Rect(left, gap * s, std::max(w - gap * s - left, 1.f), h - 2 * gap * s);
  } else {
    l.hud = Rect(0, h - portraitBar * s, w, portraitBar * s);
    l.tools = Rect(0, 0, w, toolBand * s);
    const float bottom = l.tools.yMax() + gap * s;
    l.board = Rect(gap * s, bottom, w - 2 * gap * s, std::max(l.hud.yMin() - gap * s - bottom, 1.f));
  }
  return l;
}

HudLayout HudLayout::Current() { return For(Screen::width, Screen::height); }
