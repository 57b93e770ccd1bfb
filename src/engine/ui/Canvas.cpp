/*
 * Fits canvas units to the screen and keeps the list of enabled canvases. The rectangle and the
 * screen map both derive from scaleFactor, so the scaled rectangle covers the screen. OnEnable and
 * OnDisable maintain the shared list, from which RootsInDrawOrder picks the roots and sorts them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {
struct CanvasState {
  std::vector<Canvas*> enabled;  // in the order they were enabled
  std::vector<Canvas*> ordered;  // scratch, reused
};
CanvasState& St() {
  static CanvasState s;
  return s;
}
[[maybe_unused]] const bool resetRegistered = Scene::AddResetHook(&Canvas::Reset);
}  // namespace

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0) return 1;
  // The two ratios are blended as logarithms: for a 1080 by 960 screen against 540 by 960 they are
  // 2 and 1, their logs 1 and 0, and a match of 0.5 gives 2^0.5, about 1.41.
  float logWidth = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  float logHeight = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Rect Canvas::rect() const {
  float s = scaleFactor();
  float w = static_cast<float>(Screen::width) / s, h = static_cast<float>(Screen::height) / s;
  return Rect(-w / 2, -h / 2, w, h);
}

Affine2 Canvas::canvasToScreen() const {
  float s = scaleFactor();
  return Affine2::TRS({static_cast<float>(Screen::width) / 2, static_cast<float>(Screen::height) / 2}, 0, {s, s});
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() { St().enabled.push_back(this); }

// Does nothing when Reset has already emptied the list.
void Canvas::OnDisable() { std::erase(St().enabled, this); }

// The reference is to shared storage: another call while a caller iterates over it rewrites the
// list.
const std::vector<Canvas*>& Canvas::RootsInDrawOrder() {
  CanvasState& s = St();
  s.ordered.clear();
  for (Canvas* c : s.enabled)
    if (c->isRootCanvas() && !c->gameObject()->IsDestroyed()) s.ordered.push_back(c);
  // Insertion sort: stable, allocation-free, and the list is a handful long.
  for (size_t i = 1; i < s.ordered.size(); ++i)
    for (size_t j = i; j > 0 && s.ordered[j - 1]->sortingOrder > s.ordered[j]->sortingOrder; --j)
      std::swap(s.ordered[j - 1], s.ordered[j]);
  return s.ordered;
}

void Canvas::Reset() {
  St().enabled.clear();
  St().ordered.clear();
}
