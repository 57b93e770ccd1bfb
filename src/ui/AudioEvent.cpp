// The animation-event hook for effects.
#include "ui/AudioEvent.h"

#include "ui/AudioAssistant.h"

void AudioEvent::Awake() { OnMessage("SoundShot", &AudioEvent::OnSoundShot); }

void AudioEvent::SoundShot(const std::string& clip) { AudioAssistant::Shot(clip); }

void AudioEvent::OnSoundShot(const std::any& argument) {
  // Clip events carry their parameter as a std::string; anything else names no sound.
  if (const auto* name = std::any_cast<std::string>(&argument)) SoundShot(*name);
}
