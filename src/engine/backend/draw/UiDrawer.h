// Draws the UI's list on top of the world: images (whole, or filled in part horizontally,
// vertically or radially), plain rectangles and labels, in the list's order.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class TriangleBatch;
class SpriteSource;
class TextLayout;
class UiDrawList;
struct UiDrawItem;

class UiDrawer {
 public:
  struct Tools {
    SpriteSource* sprites;
    TextLayout* text;
    TriangleBatch* batch;
  };

  void Draw(const UiDrawList& list, const Tools& tools);
  // Only the items of root canvases with a sorting order below 0 (`behind`), or the others: canvases
  // below 0 lie behind the world, under every camera's drawing.
  void Draw(const UiDrawList& list, const Tools& tools, bool behind);

  // The part of the unit square [0, 1]^2 (u right, w up) that a radial fill of `amount` covers,
  // starting at side `origin` (0 bottom, 1 right, 2 top, 3 left): the centre first, then the
  // edge from the start round to the end. Used by Draw and by tests.
  static void RadialFan(float amount, int origin, bool clockwise, std::vector<Vector2>& out);

 private:
  void Image(const UiDrawItem& item, const Tools& tools);
  // Draws a whole, upright picture that mostly lies off screen from a texture of the part that
  // shows; false when it does not (then the whole is drawn).
  bool VisiblePart(const UiDrawItem& item, Vector2 origin, Vector2 size, const Tools& tools);
  void Label(const UiDrawItem& item, const Tools& tools);

  std::vector<Vector2> fan_;  // reused
  std::vector<Vector2> screen_;
  std::vector<Vector2> uv_;
};
