// Showing the colours still to collect.
#include "ui/ColorTargetBar.h"

#include <string>

#include "board/LevelProfile.h"
#include "engine/core/GameObject.h"
#include "session/SessionAssistant.h"

// Writes each colour's remaining count into its counter every frame and switches that colour's
// item off once nothing is left, unless the mode mask rejected the level when the bar was enabled.
void ColorTargetBar::Awake() {
  if (!modeMask) modeMask = GetComponent<ModeMask>();
}

void ColorTargetBar::OnEnable() {
  const ModeMask* mask = modeMask.Get();
  // Without a mask active keeps its value, true at first, so the bar still counts.
  if (!mask) return;
  active = mask->Shows(LevelProfile::main.get());
  if (active) return;
  for (const Ref<GameObject>& item : items)
    if (GameObject* go = item.Get()) go->SetActive(false);
}

void ColorTargetBar::Update() {
  const SessionAssistant* session = SessionAssistant::main;
  if (!active || !session) return;
  for (size_t i = 0; i < items.size(); i++) {
    z = session->countOfEachTargetCount[i];
    if (Text* counter = counters[i].Get()) counter->text = std::to_string(z);
    if (GameObject* go = items[i].Get()) go->SetActive(z > 0);
  }
}
