// Choosing and applying the rectangle of the screen's orientation.
#include "ui/OrientationRect.h"

#include "engine/app/Screen.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssistant.h"

void OrientationRect::Awake() {
  Apply();
  UIAssistant::onScreenResize.Subscribe(this, &OrientationRect::Apply);
}

void OrientationRect::Apply() {
  const Box& box = Screen::isLandscape() ? landscape : portrait;
  RectTransform* rt = RectTransform::Ensure(gameObject());
  // All four values are written together: position and size are relative to the anchors, so mixing
  // them with the other orientation's anchors would misplace the rectangle.
  rt->anchorMin = box.anchorMin;
  rt->anchorMax = box.anchorMax;
  rt->anchoredPosition = box.position;
  rt->sizeDelta = box.size;
}
