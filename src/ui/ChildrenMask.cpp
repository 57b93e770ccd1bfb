// Showing or hiding a mask's children.
#include "ui/ChildrenMask.h"

#include "engine/core/GameObject.h"

void ChildrenMask::SetVisible(bool v) {
  Transform& own = transform();
  for (int i = 0; i < own.childCount(); i++) own.GetChild(i)->gameObject()->SetActive(v);
}
