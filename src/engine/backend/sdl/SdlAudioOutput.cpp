// The SDL audio device, its callback and the hand-over of voices between the threads.
#include "engine/backend/sdl/SdlAudioOutput.h"


namespace {
constexpr int bufferFrames = 1024;  // about 21 ms at 48 kHz: short enough for effects, safe from gaps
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
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  voices_.Clear();
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Submit(const std::vector<AudioVoice>& voices) {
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
  voices_.Mix(out, samples, channels_, sampleRate_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  // SDL holds the device lock while this runs, so the playing list cannot be swapped underneath.
  static_cast<SdlAudioOutput*>(self)->MixInto(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
