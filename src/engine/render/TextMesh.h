// Text drawn in the world at the object's transform (score bubbles, labels on the board).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

class TextMesh : public Renderer {
 public:
  TextMesh() : Renderer(RendererKind::Text) {}

  std::string text;
  std::string font;          // font name; empty is the backend's default font
  int fontSize = 0;          // in points; 0 is the font's own size
  // A line is fontSize x characterSize / 10 world units high, before the object's scale.
  float characterSize = 1;
  float lineSpacing = 1;
  Color color;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
};
