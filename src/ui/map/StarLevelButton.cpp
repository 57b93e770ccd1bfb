// Starting the chosen level.
#include "ui/map/StarLevelButton.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/CPanel.h"

void StarLevelButton::Awake() {
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener([self = Ref<StarLevelButton>(this)] {
      // The listener keeps a Ref instead of a raw this, so a click that comes after the component
      // is destroyed finds null and does nothing.
      if (StarLevelButton* b = self.Get()) b->OnClick();
    });
}

void StarLevelButton::OnClick() {
  if (CPanel::uiAnimation > 0 || !FieldAssistant::main || !LevelProfile::main) return;
  FieldAssistant::main->StartLevel();
}
