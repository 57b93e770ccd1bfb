// Handing the frame's voices to the device side.
#include "engine/backend/VoiceHandover.h"

#include <span>

#include "engine/audio/AudioMixer.h"

void VoiceHandover::Prepare(const std::vector<AudioVoice>& voices) { next_.assign(voices.begin(), voices.end()); }

// A voice already playing keeps the device's position but takes volume, pitch and loop from the
// new list; an unknown id starts at the position it was handed over with.
void VoiceHandover::Swap() {
  for (AudioVoice& v : next_) {
    for (const AudioVoice& p : playing_) {
      if (p.id == v.id) {
        v.position = p.position;
        break;
      }
    }
  }
  // The old list now sits in next_, holding its clips until Release.
  playing_.swap(next_);
}

void VoiceHandover::Mix(float* out, int samples, int channels, int sampleRate, bool renderPending) {
  AudioMixer::Mix(std::span<AudioVoice>(playing_), std::span<float>(out, static_cast<size_t>(samples)), channels,
                  sampleRate, renderPending);
}

void VoiceHandover::Clear() {
  playing_.clear();
  next_.clear();
}
