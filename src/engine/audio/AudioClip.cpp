/*
 * Checks the sample format before a clip is built, then derives its frame count and length once.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  // The channel test comes first, so the modulo cannot divide by zero. An empty sample list passes
  // and gives length 0.
  if (channels < 1 || channels > 8 || frequency < 1 || frequency > 384000 ||
      samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Write("AudioClip \"" + name + "\" not created: " + std::to_string(samples.size()) + " samples, " +
               std::to_string(channels) + " channels at " + std::to_string(frequency) +
               " Hz; give 1 to 8 channels, 1 to 384000 Hz and whole frames");
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

// Members initialise in declared order: data_, then frames_, then length_. 88200 stereo samples at
// 44100 Hz make 44100 frames, or 1 second.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(data_.size() / static_cast<size_t>(channels)),
      length_(static_cast<double>(frames_) / frequency) {}
