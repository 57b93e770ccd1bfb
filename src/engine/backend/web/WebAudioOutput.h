// The engine's audio output in a browser: the page's WebAudio node asks for each buffer, and the
// engine's mixer fills it from the voices of the last frame. Everything runs on the one thread.
#pragma once

#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/VoiceHandover.h"

class WebAudioOutput : public AudioOutput {
 public:
  static constexpr int framesPerBuffer = 2048;  // about 43 ms at 48 kHz: the main thread may be busy

  void Started(const PlayedSound&) override {}
  void Submit(const std::vector<AudioVoice>& voices) override;
  // Interleaved stereo, `frames` of them.
  void Mix(float* out, int frames, int sampleRate);
  void SetPaused(bool paused);

 private:
  VoiceHandover voices_;
  bool paused_ = false;
};
