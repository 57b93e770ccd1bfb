// What the UI looks like this frame, as a flat list in draw order for the window backend:
// images and texts with their quads in screen pixels. Built after the frame's step.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

enum class UiDrawKind : uint8_t { Image, Text };

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Image;
  // Screen pixels, origin bottom-left: bottom-left, top-left, top-right, bottom-right.
  Vector2 corners[4];
  // The same quad as an upright rectangle of `size` turned by `rotation` degrees (counter-
  // clockwise) about `center`; exact unless a parent scales unevenly under a rotation.
  Vector2 center;
  Vector2 size;
  float rotation = 0;
  Color color;  // with the canvas groups' alpha applied
  int sortingOrder = 0;  // of the root canvas

  // Image. An empty sprite is a plain rectangle in `color`.
  std::string_view sprite;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Text.
  std::string_view text;
  std::string_view font;
  float fontSize = 0;  // screen pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

class UiDrawList {
 public:
  // Collects every enabled image and text on active objects under the root canvases. Invisible
  // ones (alpha 0, nothing filled, no text) are left out. The views into sprite, font and text
  // names stay valid until the scene changes them, so draw before the next step.
  void Build();
  const std::vector<UiDrawItem>& items() const { return items_; }

 private:
  std::vector<UiDrawItem> items_;  // reused: no allocation once it has grown
};
