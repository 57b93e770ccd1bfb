// A clickable UI control. The EventSystem clicks it when a press and its release both land on it;
// onClick handlers are not copied when the button is cloned (see UiEvent).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class Button : public Component {
 public:
  bool interactable = true;
  UiEvent<> onClick;

  // The own flag and every CanvasGroup above allow interaction.
  bool IsInteractable() const;
  // What a click does: runs onClick when the button is active, enabled and interactable.
  // Returns whether it ran.
  bool Click();

  void Awake() override;
};
