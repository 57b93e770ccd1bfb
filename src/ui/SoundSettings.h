// The settings panel's view of the sound settings: the music and effects switches with their pictures
// and a volume slider for each, read from the audio assistant whenever the panel shows.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class SoundSettings : public Component {
 public:
  Ref<Image> musicIcon, effectsIcon;
  Ref<Slider> musicSlider, effectsSlider;
  std::string on, off;  // the switches' pictures

  void OnEnable() override { Refresh(); }
  void ToggleMusic();
  void ToggleEffects();
  // Shows what the assistant holds now, without writing it back.
  void Refresh();
};
