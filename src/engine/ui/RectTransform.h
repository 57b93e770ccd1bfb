// Layout of a UI element in canvas units: anchors in the parent's rectangle, a pivot, a position
// and a size. Corners and hit tests reach screen pixels through the chain of parents up to the
// root canvas. The object's Transform still applies on top: localPosition is an offset in canvas
// units from the anchored position, localRotation and localScale act about the pivot (so clips
// that move, turn or scale a panel work on UI too).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

class GameObject;

class RectTransform : public Component {
 public:
  // Fractions of the parent's rectangle; equal min and max pin a point, different ones stretch.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};  // fraction of the own rectangle that sits at the anchored position
  Vector2 anchoredPosition;   // the pivot's offset from the anchors' reference point
  Vector2 sizeDelta{100, 100};  // size minus the anchors' span

  // Offsets of the lower-left and upper-right corners from their anchors; setting one keeps the
  // other corner in place.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // The own rectangle in local canvas units, with the pivot at the origin.
  Rect rect() const;
  Affine2 localToScreen() const;
  // Screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  // False when the element is scaled to nothing.
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;

  // Places `node` (laid out by its RectTransform; a plain object counts as one stretched over
  // its parent) in a parent rectangle that maps to the screen by `parentToScreen`.
  static void Layout(const GameObject* node, const Rect& parentRect, const Affine2& parentToScreen, Rect& rect,
                     Affine2& toScreen);
  // The same for any object, walking up to its root canvas. An object under no canvas is laid out
  // in an empty rectangle at the screen's origin.
  static void Resolve(const GameObject* node, Rect& rect, Affine2& toScreen);
  // The object's RectTransform, added when it has none (UI components call it from Awake).
  static RectTransform* Ensure(GameObject* object);
};
