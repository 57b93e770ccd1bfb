/*
 * Turns anchors, pivot, offsets and the Transform into a local rectangle and a map to screen
 * pixels. Resolve climbs to the root canvas and calls Layout for each level on the way back down;
 * the rectangle, corner and point queries all go through it. Nothing is cached here, so each query
 * walks the ancestors again and sees their current values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

struct LayoutValues {
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};
}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition + Mul(sizeDelta, Vector2{1, 1} - pivot); }

// Moves the min corner and leaves the max corner in place. With size 100, pivot 0.5 and position 0
// the min is -50; setting -30 shifts it by 20, giving size 80 and position 10, and the max stays
// at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 shift = value - offsetMin();
  sizeDelta -= shift;
  anchoredPosition += Mul(shift, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 shift = value - offsetMax();
  sizeDelta += shift;
  anchoredPosition += Mul(shift, pivot);
}

void RectTransform::Layout(const GameObject* node, const Rect& parentRect, const Affine2& parentToScreen, Rect& rect,
                           Affine2& toScreen) {
  // A plain object inside a UI tree is stretched over its parent, centred.
  LayoutValues v{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  if (const RectTransform* rt = node->GetComponent<RectTransform>())
    v = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
  Vector2 lo = parentRect.min() + Mul(parentRect.size(), v.anchorMin);
  Vector2 hi = parentRect.min() + Mul(parentRect.size(), v.anchorMax);
  // A parent spanning -270 to 270 with anchors 0 and 1 and a sizeDelta of -40 gives a size of 500;
  // with pivot 0.5 the rectangle runs from -250 to 250.
  Vector2 size = hi - lo + v.sizeDelta;
  Vector2 pivotAt = lo + Mul(hi - lo, v.pivot) + v.anchoredPosition;
  rect = Rect(-size.x * v.pivot.x, -size.y * v.pivot.y, size.x, size.y);
  const Transform& t = node->transform;
  Vector2 offset = t.localPosition;
  // The rectangle's origin is the pivot, so rotation and scale act about it; localPosition adds to
  // the anchored position.
  toScreen = parentToScreen * Affine2::TRS(pivotAt + offset, t.localRotation, t.localScale);
}

void RectTransform::Resolve(const GameObject* node, Rect& rect, Affine2& toScreen) {
  if (const Canvas* canvas = node->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    rect = canvas->rect();
    toScreen = canvas->canvasToScreen();
    return;
  }
  // With no root canvas above, the topmost node is laid out against a default Rect and the
  // identity map.
  Rect parentRect;
  Affine2 parentToScreen;
  if (const Transform* parent = node->transform.parent()) Resolve(parent->gameObject(), parentRect, parentToScreen);
  Layout(node, parentRect, parentToScreen, rect, toScreen);
}

RectTransform* RectTransform::Ensure(GameObject* object) {
  if (RectTransform* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

Rect RectTransform::rect() const {
  Rect r;
  Affine2 m;
  Resolve(gameObject(), r, m);
  return r;
}

Affine2 RectTransform::localToScreen() const {
  Rect r;
  Affine2 m;
  Resolve(gameObject(), r, m);
  return m;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Rect r;
  Affine2 m;
  Resolve(gameObject(), r, m);
  corners[0] = Vector3(m.Apply({r.xMin(), r.yMin()}));
  corners[1] = Vector3(m.Apply({r.xMin(), r.yMax()}));
  corners[2] = Vector3(m.Apply({r.xMax(), r.yMax()}));
  corners[3] = Vector3(m.Apply({r.xMax(), r.yMin()}));
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  Affine2 inverse;
  if (!localToScreen().Inverse(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Rect r;
  Affine2 m, inverse;
  Resolve(gameObject(), r, m);
  return m.Inverse(inverse) && r.Contains(inverse.Apply(screen));
}
