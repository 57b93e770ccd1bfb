/*
 * Flattens the walked UI tree into draw items, keeping the walk's order. Build filters each node's
 * graphics, copies the fields of the matching kind, and lets Place turn the node's rectangle and
 * transform into screen geometry.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/ui/UiTraversal.h"

namespace {
void Place(UiDrawItem& item, const UiNode& node) {
  const Rect& r = node.rect;
  const Affine2& m = node.toScreen;
  item.corners[0] = m.Apply({r.xMin(), r.yMin()});
  item.corners[1] = m.Apply({r.xMin(), r.yMax()});
  item.corners[2] = m.Apply({r.xMax(), r.yMax()});
  item.corners[3] = m.Apply({r.xMax(), r.yMin()});
  // Measured after the transform, so the lengths already include every scale on the way to the
  // screen.
  Vector2 across = item.corners[3] - item.corners[0], up = item.corners[1] - item.corners[0];
  item.center = m.Apply(r.center());
  item.size = {across.magnitude(), up.magnitude()};
  // The angle of the bottom edge: an edge running straight up, such as (0, 50), gives 90 degrees.
  item.rotation = std::atan2(across.y, across.x) * Mathf::Rad2Deg;
  item.sortingOrder = node.canvas->sortingOrder;
}
}  // namespace

void UiDrawList::Build() {
  items_.clear();
  UiTraversal::Walk([this](const UiNode& node) {
    // One object may yield several items, in component order.
    for (const auto& c : node.object->components()) {
      auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (!graphic || !graphic->enabled()) continue;
      Color color = graphic->color;
      // Works on a copy, so the graphic keeps its own color: 0.5 in a group at 0.5 draws at 0.25.
      color.a *= node.group.alpha;
      if (color.a <= 0) continue;
      UiDrawItem item;
      if (auto* image = dynamic_cast<const Image*>(graphic)) {
        if (image->fillAmount() <= 0) continue;
        item.kind = UiDrawKind::Image;
        item.sprite = image->sprite;
        item.fillMethod = image->fillMethod;
        item.fillAmount = image->fillAmount();
        item.fillOrigin = image->fillOrigin;
        item.fillClockwise = image->fillClockwise;
        item.preserveAspect = image->preserveAspect;
      } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
        if (text->text.empty()) continue;
        item.kind = UiDrawKind::Text;
        item.text = text->text;
        item.font = text->font;
        item.alignment = text->alignment;
        // Glyphs scale with the element's vertical scale.
        item.fontSize = text->fontSize * std::hypot(node.toScreen.c, node.toScreen.d);
      } else {
        // A graphic that is neither image nor text has nothing to fill an item with.
        continue;
      }
      item.color = color;
      Place(item, node);
      items_.push_back(item);
    }
  });
}
