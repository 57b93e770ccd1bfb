// What an audio device's side keeps of the engine's voices: the list it plays, with its own play
// positions, so a voice it already plays goes on from where it has got to when a new list comes.
#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"

class VoiceHandover {
 public:
  // Builds the next list from the frame's voices (outside any device lock: it copies clips).
  void Prepare(const std::vector<AudioVoice>& voices);
  // Takes the prepared list over the playing one, keeping the playing positions; under the lock.
  void Swap();
  // Drops the old list's clips (outside the lock, on the main thread).
  void Release() { next_.clear(); }

  // See AudioMixer::Mix for `renderPending`.
  void Mix(float* out, int samples, int channels, int sampleRate, bool renderPending = true);
  const std::vector<AudioVoice>& playing() const { return playing_; }
  void Clear();

 private:
  std::vector<AudioVoice> playing_;
  std::vector<AudioVoice> next_;
};
