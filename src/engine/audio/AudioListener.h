// The one ear of the scene: the global volume, and the route from the scene's sources to the
// backend's audio output.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioOutput.h"

class AudioSource;

class AudioListener {
 public:
  // Scales every voice, 0..1 (values outside are clamped when used). Teardown resets it to 1.
  static float volume;

  // The backend's output; null plays nothing and records nothing. Teardown keeps it.
  static void SetOutput(AudioOutput* output);
  static AudioOutput* output();

  // Every voice of every enabled source, as it plays now. The list is reused between calls.
  static const std::vector<AudioVoice>& CollectVoices();
  // Hands CollectVoices() to the output. The backend calls it once per frame, after the step.
  static void Submit();

 private:
  friend class AudioSource;
  // Sources register while enabled; a disabled source is silent, so it has nothing to hand over.
  static void Add(AudioSource* source);
  static void Remove(AudioSource* source);
  static uint64_t NextVoiceId();
  static void Started(const PlayedSound& sound);
};
