// A sound as PCM samples (float, interleaved by channel), shared by every source that plays it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
 public:
  // Returns null (and logs why) when the format is unusable: channels outside 1..8, a sample rate
  // outside 1..384000, or a sample count that is not a whole number of frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                           int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // frames per second
  size_t samples() const { return frames_; }    // frames, i.e. samples per channel
  double length() const { return length_; }     // seconds, exact, so clip ends fall on the right frame
  // Interleaved: frame f, channel c is data()[f * channels() + c].
  const std::vector<float>& data() const { return data_; }
  float Sample(size_t frame, int channel) const { return data_[frame * static_cast<size_t>(channels_) + channel]; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
  size_t frames_;
  double length_;
};
