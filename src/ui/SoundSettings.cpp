// The switches flip the assistant's settings; the sliders write theirs as they move (wired by content).
#include "ui/SoundSettings.h"

#include "ui/AudioAssistant.h"

void SoundSettings::ToggleMusic() {
  if (AudioAssistant::main) AudioAssistant::main->MuteButton();
  Refresh();
}

void SoundSettings::ToggleEffects() {
  if (AudioAssistant::main) AudioAssistant::main->EffectsMuteButton();
  Refresh();
}

void SoundSettings::Refresh() {
  const AudioAssistant* audio = AudioAssistant::main;
  if (!audio) return;
  if (Image* i = musicIcon.Get()) i->sprite = audio->mute ? off : on;
  if (Image* i = effectsIcon.Get()) i->sprite = audio->effectsMute ? off : on;
  if (Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(audio->musicVolume);
  if (Slider* s = effectsSlider.Get()) s->SetValueWithoutNotify(audio->effectsVolume);
}
