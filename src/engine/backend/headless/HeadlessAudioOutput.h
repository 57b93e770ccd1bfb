// The headless audio output: plays nothing, records the latest starts and what sounded at the end of
// the last frame, so tests and the simulator can list the sounds a stretch of play made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

class HeadlessAudioOutput : public AudioOutput {
 public:
  // A run of hours (a soak, a long bot game) must not grow the record without end: beyond `keptMax` starts
  // the oldest are forgotten down to `keptMin`.
  static constexpr size_t keptMin = 4096;
  static constexpr size_t keptMax = 8192;

  void Started(const PlayedSound& sound) override;
  void Submit(const std::vector<AudioVoice>& voices) override { playing = voices; }

  std::vector<PlayedSound> played;  // the latest starts, oldest first; the first is start number `forgotten`
  std::vector<AudioVoice> playing;  // the voices of the last Submit
  size_t forgotten = 0;             // starts dropped from the front of `played`

  // A place to list later starts from: take a mark, play, then NamesSince(mark) or Since(mark). A mark counts
  // every start, so it stays good when old starts are forgotten; starts already forgotten are not listed.
  size_t Mark() const { return forgotten + played.size(); }
  std::vector<PlayedSound> Since(size_t mark) const;
  std::vector<std::string> NamesSince(size_t mark) const;
  void Clear();
};
