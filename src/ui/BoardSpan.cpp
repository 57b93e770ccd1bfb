// The board's rectangle on screen, taken into the element's parent.
#include "ui/BoardSpan.h"

#include <algorithm>

#include "board/Slot.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {
// Both distances are in world units and are added to a slot's position before it is projected, so
// they scale with the camera.
constexpr float halfCell = 0.35f;
constexpr float frame = 0.08f;  // the board's outline, outside its outer cells
}  // namespace

void BoardSpan::Follow() {
  RectTransform* rt = GetComponent<RectTransform>();
  Transform* parent = transform().parent();
  const Camera* camera = Camera::main();
  // With no slots the bounds below would stay inverted, so the element keeps its last place and
  // size.
  if (!rt || !parent || !camera || Slot::all.Count() == 0) return;
  // The bounds start inside out, so the first slot replaces all four.
  float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
  for (const auto& [key, slot] : Slot::all) {
    const Vector3 p = slot->transform().position();
    const float reach = halfCell + frame;
    Vector3 low = camera->WorldToScreenPoint(p - Vector3(reach, reach, 0));
    Vector3 high = camera->WorldToScreenPoint(p + Vector3(reach, reach, 0));
    left = std::min(left, low.x);
    bottom = std::min(bottom, low.y);
    right = std::max(right, high.x);
    top = std::max(top, high.y);
  }
  Rect room;
  Affine2 toScreen, toLocal;
  RectTransform::Resolve(parent->gameObject(), room, toScreen);
  // A parent whose transform cannot be inverted, such as one scaled to zero, leaves the element as
  // it was.
  if (!toScreen.Inverse(toLocal)) return;
  const Vector2 a = toLocal.Apply({left, bottom}), b = toLocal.Apply({right, top});
  if (centre) {
    const Vector2 mid = (a + b) * 0.5f;
    // The offset is measured from the centre of the parent's rectangle, where the element is
    // anchored.
    rt->anchoredPosition = mid - room.center();
  }
  if (matchWidth) rt->sizeDelta.x = std::abs(b.x - a.x);
}
