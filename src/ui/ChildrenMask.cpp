// Showing or hiding a mask's children.
#include "ui/ChildrenMask.h"

#include "engine/core/GameObject.h"

void ChildrenMask::SetVisible(bool v) {
  Transform& own = transform();
  for (int i = 0; i < own.childCount(); i++) own.GetChild(i)->gameObject()->SetActive(v);
}

void ChildrenMask::ShowWhen(bool shows) {
  const int now = shows ? 1 : 0;
  // The -1 left by Forget equals neither answer, so the next call always reaches the children,
  // even with an unchanged answer.
  if (now == shown_) return;
  shown_ = now;
  SetVisible(shows);
}
