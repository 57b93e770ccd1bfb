// The root of a UI tree: lays out its children in canvas units fitted to the screen from a
// reference resolution, and orders the root canvases for drawing and hit tests. A root canvas
// always covers the whole screen; its own RectTransform and Transform are not read.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

class Canvas : public Component {
 public:
  Vector2 referenceResolution{540, 960};
  // 0 fits the reference width, 1 the reference height; between them the scale is blended on a
  // log scale, so 0.5 keeps a portrait layout usable in landscape.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // higher draws later, on top

  // Screen pixels per canvas unit, from Screen::width and Screen::height.
  float scaleFactor() const;
  // The canvas rectangle in canvas units, centred on the origin: it covers the whole screen.
  Rect rect() const;
  Affine2 canvasToScreen() const;
  // No canvas above it. A nested canvas is laid out like any element of its parent's tree.
  bool isRootCanvas() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The enabled, active root canvases by sortingOrder, ties in the order they were enabled.
  // The list is rebuilt by each call.
  static const std::vector<Canvas*>& RootsInDrawOrder();
  static void Reset();
};
