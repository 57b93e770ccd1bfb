// The SDL audio device, its callback and the hand-over of voices between the threads.
#include "engine/backend/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <chrono>


#include "engine/audio/AudioClip.h"

namespace {
constexpr int bufferFrames = 1024;  // about 21 ms at 48 kHz: short enough for effects, safe from gaps
// Longer clips are rendered in the background: a music loop takes milliseconds that neither a
// frame nor the audio thread can spare.
constexpr double renderNowSeconds = 1.5;
}

bool SdlAudioOutput::Open(std::string& error) {
  Close();
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = bufferFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  // The format stays float (SDL converts if the hardware wants another); rate and channels follow the device.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  channels_ = have.channels;
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  FinishRendering();
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  voices_.Clear();
}

void SdlAudioOutput::FinishRendering() { rendering_.clear(); }

void SdlAudioOutput::Render(const std::vector<AudioVoice>& voices) {
  std::erase_if(rendering_, [](Rendering& r) {
    return r.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  for (const AudioVoice& v : voices) {
    if (!v.clip || v.clip->ready()) continue;
    if (v.clip->length() <= renderNowSeconds) {
      v.clip->data();
      continue;
    }
    const AudioClip* clip = v.clip.get();
    if (std::any_of(rendering_.begin(), rendering_.end(), [clip](const Rendering& r) { return r.clip == clip; }))
      continue;
    // The thread holds the clip, so it outlives a voice that stops meanwhile.
    rendering_.push_back({clip, std::async(std::launch::async, [held = v.clip] { held->data(); })});
  }
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Submit(const std::vector<AudioVoice>& voices) {
  Render(voices);
  voices_.Prepare(voices);
  if (device_) SDL_LockAudioDevice(device_);
  voices_.Swap();
  if (device_) SDL_UnlockAudioDevice(device_);
  voices_.Release();  // drops the old list's clips here, on the main thread
}

std::vector<AudioVoice> SdlAudioOutput::Playing() {
  if (device_) SDL_LockAudioDevice(device_);
  std::vector<AudioVoice> copy = voices_.playing();
  if (device_) SDL_UnlockAudioDevice(device_);
  return copy;
}

void SdlAudioOutput::MixInto(float* out, int samples) {
  voices_.Mix(out, samples, channels_, sampleRate_, false);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  // SDL holds the device lock while this runs, so the playing list cannot be swapped underneath.
  static_cast<SdlAudioOutput*>(self)->MixInto(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
