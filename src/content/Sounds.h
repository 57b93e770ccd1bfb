// The game's sound effects and music loops as synthesis parameters, and the audio object of the
// game scene that plays them, rendered at start-up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "ui/AudioAssistant.h"
#include "ui/SoundSynth.h"

class Sounds {
 public:
  // Music track names for the pages' soundtracks.
  static constexpr const char* playMusic = "Music";
  static constexpr const char* menuMusic = "Menu";

  // Everything sits in C major; matches climb its pentatonic scale.
  static constexpr float effectPeak = 0.5f;
  // About 12 dB under the effects.
  static constexpr float musicPeak = effectPeak * 0.25f;

  struct Effect {
    std::string name;
    std::vector<SoundPatch> variants;
    bool climb = false;  // see AudioAssistant::Sound::climb
  };
  struct Track {
    std::string name;
    SoundPatch patch;
  };

  static std::vector<Effect> Effects();
  static std::vector<Track> Tracks();

  // Renders every effect and track into the assistant's lists, replacing what they held. Each
  // variant's clip carries its effect's name, so a list of played clips reads as effect names.
  static void Fill(AudioAssistant& assistant);
  // The object "Audio": a looping music source, the effects source and the assistant, filled.
  static AudioAssistant* Create(Transform* parent = nullptr);
};
