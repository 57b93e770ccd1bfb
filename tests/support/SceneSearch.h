// Finding an object by name anywhere below another, depth first, for tests that reach into built pages.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

inline GameObject* FindBelow(GameObject* root, std::string_view name) {
  for (int i = 0; root && i < root->transform.childCount(); ++i) {
    GameObject* child = root->transform.GetChild(i)->gameObject();
    if (child->name() == name) return child;
    if (GameObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}
