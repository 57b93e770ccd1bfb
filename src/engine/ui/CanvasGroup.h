// Fades and locks a whole UI subtree: alpha multiplies into every graphic below, interactable
// false disables its buttons and sliders, blocksRaycasts false lets pointers through to what
// lies behind.
#pragma once

#include "engine/core/Component.h"

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  // the subtree follows this group alone

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The state below `group` given the state above it; a missing or disabled group changes nothing.
  static State Apply(State above, const CanvasGroup* group);
  // The state in effect at `object`, from every group on it and above it.
  static State StateOf(const GameObject* object);
};
