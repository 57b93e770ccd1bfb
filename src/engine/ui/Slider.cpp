/*
 * Turns a clamped value into anchors on the fill and handle, and pointer positions back into a
 * value. Setters and drags both end in Set, which stores, redraws and then notifies. The copy
 * constructor records where the parts sat in the source's tree; Awake follows those paths once to
 * rebind the clone before it draws.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

// Where `target` sits below `root`, or not in its tree at all.
Slider::TreePath Slider::PathBelow(const GameObject* root, const RectTransform* target) {
  Slider::TreePath path;
  if (!root || !target) return path;
  // The climb runs upward, so each index goes in front: the third child of root's first child
  // gives {0, 2}. Root itself gives an empty path with inTree set.
  for (const Transform* t = &target->transform(); t != &root->transform; t = t->parent()) {
    if (!t->parent()) return {};
    path.indices.insert(path.indices.begin(), t->GetSiblingIndex());
  }
  path.inTree = true;
  return path;
}

void Slider::Follow(GameObject* root, Slider::TreePath& path, Ref<RectTransform>& ref) {
  // Without a path the copied reference stays as it is, pointing at the part outside the tree.
  if (!path.inTree) return;
  Transform* t = &root->transform;
  for (int index : path.indices)
    if (!(t = t->GetChild(index))) break;
  // A step to a missing child leaves t null, which clears the reference instead of leaving it on
  // the original's part.
  ref = t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
  path = {};
}

Slider::Slider(const Slider& o)
    : Component(o),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      interactable(o.interactable),
      direction(o.direction),
      fillRect(o.fillRect),
      handleRect(o.handleRect),
      onValueChanged(o.onValueChanged),
      value_(o.value_),
      fillPath_(PathBelow(o.gameObject(), o.fillRect.Get())),
      handlePath_(PathBelow(o.gameObject(), o.handleRect.Get())) {}

void Slider::Awake() {
  RectTransform::Ensure(gameObject());
  // A clone's children exist by now: point at its own fill and handle, not the original's.
  Follow(gameObject(), fillPath_, fillRect);
  Follow(gameObject(), handlePath_, handleRect);
  UpdateVisuals();
}

int Slider::axis() const {
  return direction == Direction::BottomToTop || direction == Direction::TopToBottom ? 1 : 0;
}

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

float Slider::Clamp(float v) const {
  // NaN differs from every number, itself included, so once stored it would make the next Set
  // count as a change whatever it brings.
  if (std::isnan(v)) v = minValue;
  v = Mathf::Clamp(v, minValue, maxValue);
  return wholeNumbers ? static_cast<float>(Mathf::RoundToInt(v)) : v;
}

void Slider::Set(float v, bool notify) {
  float clamped = Clamp(v);
  bool changed = clamped != value_;
  // Stored and drawn before the listeners run, so a handler that sets the same value again finds
  // no change and the calls end there.
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

// A t outside 0 to 1 is caught by Clamp in Set. With limits 0 and 10 and wholeNumbers, 0.37 gives
// 3.7 and is stored as 4.
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, t)); }

bool Slider::IsInteractable() const {
  return interactable && gameObject() && CanvasGroup::StateOf(gameObject()).interactable;
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    if (reversed())
      SetAxis(lo, a, 1 - t);
    else
      SetAxis(hi, a, t);
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    float at = reversed() ? 1 - t : t;
    SetAxis(lo, a, at);
    SetAxis(hi, a, at);
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

RectTransform* Slider::DragArea() const {
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
    if (RectTransform* rt = part->Get())
      if (const Transform* parent = rt->transform().parent())
        if (RectTransform* area = parent->gameObject()->GetComponent<RectTransform>()) return area;
  return GetComponent<RectTransform>();
}

void Slider::PointerDown(Vector2 screen) {
  grab_ = {0, 0};
  RectTransform* area = DragArea();
  RectTransform* handle = handleRect.Get();
  Vector2 at, centre;
  // A handle centred at 40 and pressed at 43 gives a grab of 3, so dragging to 63 puts its centre
  // at 60.
  if (area && handle && handle->ContainsScreenPoint(screen) && area->ScreenPointToLocalPoint(screen, at) &&
      area->ScreenPointToLocalPoint(handle->localToScreen().Apply(handle->rect().center()), centre))
    grab_ = at - centre;
  PointerDrag(screen);
}

void Slider::PointerDrag(Vector2 screen) {
  RectTransform* area = DragArea();
  Vector2 at;
  if (!area || !area->ScreenPointToLocalPoint(screen, at)) return;
  Rect r = area->rect();
  int a = axis();
  float length = Axis(r.size(), a);
  if (length <= 0) return;
  // In an area from -100 to 100, a pointer at 50 with no grab gives 150 / 200 = 0.75, or 0.25
  // reversed.
  float t = Mathf::Clamp01((Axis(at - grab_, a) - Axis(r.min(), a)) / length);
  SetNormalizedValue(reversed() ? 1 - t : t);
}
