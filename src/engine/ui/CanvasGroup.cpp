/*
 * Combines group states from the topmost ancestor down, so a group that ignores its parents
 * discards everything gathered above it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

CanvasGroup::State CanvasGroup::Apply(State above, const CanvasGroup* group) {
  if (!group || !group->enabled()) return above;
  State own{Mathf::Clamp01(group->alpha), group->interactable, group->blocksRaycasts};
  if (group->ignoreParentGroups) return own;
  // Two nested groups at alpha 0.5 give 0.25, and a lock from above cannot be undone here.
  return {above.alpha * own.alpha, above.interactable && own.interactable, above.blocksRaycasts && own.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject* object) {
  const Transform* parent = object->transform.parent();
  State above = parent ? StateOf(parent->gameObject()) : State{};
  return Apply(above, object->GetComponent<CanvasGroup>());
}
