// The SDL audio device, its callback and the hand-over of voices between the threads.
#include "engine/backend/sdl/SdlAudioOutput.h"

#include <span>

#include "engine/audio/AudioMixer.h"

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
  playing_.clear();
  next_.clear();
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Submit(const std::vector<AudioVoice>& voices) {
  next_.assign(voices.begin(), voices.end());
  if (device_) SDL_LockAudioDevice(device_);
  // A voice the thread already plays goes on from where the thread has got to.
  for (AudioVoice& v : next_) {
    for (const AudioVoice& p : playing_) {
      if (p.id == v.id) {
        v.position = p.position;
        break;
      }
    }
  }
  playing_.swap(next_);
  if (device_) SDL_UnlockAudioDevice(device_);
  next_.clear();  // drops the old list's clips here, on the main thread
}

std::vector<AudioVoice> SdlAudioOutput::Playing() {
  if (device_) SDL_LockAudioDevice(device_);
  std::vector<AudioVoice> copy = playing_;
  if (device_) SDL_UnlockAudioDevice(device_);
  return copy;
}

void SdlAudioOutput::MixInto(float* out, int samples) {
  AudioMixer::Mix(std::span<AudioVoice>(playing_), std::span<float>(out, static_cast<size_t>(samples)), channels_,
                  sampleRate_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  // SDL holds the device lock while this runs, so playing_ cannot be swapped underneath.
  static_cast<SdlAudioOutput*>(self)->MixInto(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
