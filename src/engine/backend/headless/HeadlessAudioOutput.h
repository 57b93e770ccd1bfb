// The headless audio output: plays nothing, records every start and what sounded at the end of
// the last frame, so tests and the simulator can list the sounds a stretch of play made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

class HeadlessAudioOutput : public AudioOutput {
 public:
  void Started(const PlayedSound& sound) override { played.push_back(sound); }
  void Submit(const std::vector<AudioVoice>& voices) override { playing = voices; }

  std::vector<PlayedSound> played;  // every start, oldest first
  std::vector<AudioVoice> playing;  // the voices of the last Submit

  // A place in `played` to list later starts from: take a mark, play, then NamesSince(mark).
  size_t Mark() const { return played.size(); }
  std::vector<std::string> NamesSince(size_t mark) const;
  void Clear();
};
