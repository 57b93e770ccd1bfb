// The engine's audio output on an SDL audio device: each frame's voices are handed to the audio
// thread, which mixes them with AudioMixer.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/backend/VoiceHandover.h"

// The thread owns its copy of the voices and keeps its own play positions (a voice it already
// plays is not moved back to the frame's position), and it never touches an engine object.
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
  // The voices the audio thread plays now (a copy, taken under the device lock).
  std::vector<AudioVoice> Playing();

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  int sampleRate_ = 48000;
  // The audio thread reads and advances the playing list; the main thread swaps it only under the
  // lock, and builds and releases lists outside it, so clips are never freed on the audio thread.
  VoiceHandover voices_;
};
