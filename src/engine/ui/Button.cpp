/*
 * Joins the button's own flag with the state of the CanvasGroups around it, and runs the click
 * handlers only when both allow it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

bool Button::IsInteractable() const {
  return interactable && gameObject() && CanvasGroup::StateOf(gameObject()).interactable;
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::Awake() { RectTransform::Ensure(gameObject()); }
