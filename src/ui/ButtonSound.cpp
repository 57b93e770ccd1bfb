// Binds the click sound at the start step, after the button itself has woken.
#include "ui/ButtonSound.h"

#include "engine/ui/Button.h"
#include "ui/AudioAssistant.h"

void ButtonSound::Start() {
  if (Button* button = GetComponent<Button>()) button->onClick.AddListener([] { AudioAssistant::Shot("UIButton"); });
}
