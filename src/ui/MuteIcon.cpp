// Showing the mute state on the button.
#include "ui/MuteIcon.h"

#include "ui/AudioAssistant.h"

void MuteIcon::UpdateIcon() {
  if (!image) image = GetComponent<Image>();
  if (!image) return;
  const bool muted = AudioAssistant::main && AudioAssistant::main->mute;
  image->sprite = muted ? off : on;
}
