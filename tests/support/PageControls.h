// Reaching the controls of the built pages from a test: by name under a panel, and pressing buttons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace page_controls {
inline GameObject* Find(GameObject* root, std::string_view name) {
  for (int i = 0; i < root->transform.childCount(); ++i) {
    GameObject* child = root->transform.GetChild(i)->gameObject();
    if (child->name() == name) return child;
    if (GameObject* found = Find(child, name)) return found;
  }
  return nullptr;
}

// A control of a page's panel, found by its name anywhere under the panel, then down a path of
// children ("Star1/Earned"); the test cannot go on without it.
inline GameObject* Control(std::string_view panel, std::string_view path) {
  GameObject* found = GameObject::FindAny(panel);
  for (size_t at = 0; found && at <= path.size();) {
    size_t end = std::min(path.find('/', at), path.size());
    std::string_view name = path.substr(at, end - at);
    if (at == 0) {
      found = Find(found, name);
    } else {
      Transform* child = found->transform.Find(name);
      found = child ? child->gameObject() : nullptr;
    }
    at = end + 1;
  }
  if (!found) ADD_FAILURE() << panel << " has no " << path;
  return found;
}

inline bool Shown(std::string_view panel, std::string_view name) {
  GameObject* go = Control(panel, name);
  return go && go->activeInHierarchy();
}

// True when the button was there and took the click.
inline bool Press(std::string_view panel, std::string_view name) {
  GameObject* go = Control(panel, name);
  Button* button = go ? go->GetComponent<Button>() : nullptr;
  return button && button->Click();
}
}  // namespace page_controls
