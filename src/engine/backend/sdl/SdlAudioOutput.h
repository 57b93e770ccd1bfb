// The engine's audio output on an SDL audio device: each frame's voices are handed to the audio
// thread, which mixes them with AudioMixer.
#pragma once

#include <SDL.h>

#include <future>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/VoiceHandover.h"

// The thread owns its copy of the voices and keeps its own play positions (a voice it already
// plays is not moved back to the frame's position), and it never touches an engine object. Nor
// does it render a deferred clip: a short one is rendered on the main thread when it is first
// handed over, a long one (a music loop) in the background, silent until it is done.
class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  ~SdlAudioOutput() override { Close(); }

  // Opens the default output (float samples, stereo or mono) and starts it. False with a reason.
  bool Open(std::string& error);
  void Close();
  bool isOpen() const { return device_ != 0; }
  // Holds the device while the game stands still in the background.
  void SetPaused(bool paused);

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }

  // Starts are carried by the next Submit's voice list; nothing to do at once.
  void Started(const PlayedSound&) override {}
  void Submit(const std::vector<AudioVoice>& voices) override;

  // What the audio thread does with each buffer; public so tests can drive it without a device.
  void MixInto(float* out, int samples);
  // Waits for the clips being rendered in the background (tests; Close does it too).
  void FinishRendering();
  // The voices the audio thread plays now (a copy, taken under the device lock).
  std::vector<AudioVoice> Playing();

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  // Renders the voices' pending clips, short ones now, long ones on a thread of their own.
  void Render(const std::vector<AudioVoice>& voices);

  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  int sampleRate_ = 48000;
  // The audio thread reads and advances the playing list; the main thread swaps it only under the
  // lock, and builds and releases lists outside it, so clips are never freed on the audio thread.
  VoiceHandover voices_;
  struct Rendering {
    const AudioClip* clip;
    std::future<void> done;
  };
  std::vector<Rendering> rendering_;
};
