// Fitting an element into its parent.
#include "ui/FitToParent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

// Scales an element by the tighter of its two directions, or by 1 without a rectangle, a parent or
// a positive size.
float FitToParent::FittingScale() const {
  const RectTransform* own = GetComponent<RectTransform>();
  Transform* parent = transform().parent();
  if (!own || !parent) return 1;
  Rect room;
  Affine2 toScreen;
  RectTransform::Resolve(parent->gameObject(), room, toScreen);
  Rect size = own->rect();
  if (size.width <= 0 || size.height <= 0) return 1;
  float scale = std::min((room.width - 2 * margin.x) / size.width, (room.height - 2 * margin.y) / size.height);
  // A 500 by 200 element in a 400 by 300 room with margins of 16 gets min(0.736, 1.34) = 0.736.
  return std::clamp(scale, 0.f, 1.f);
}

void FitToParent::Fit() {
  float scale = FittingScale();
  transform().localScale = {scale, scale, transform().localScale.z};
}
