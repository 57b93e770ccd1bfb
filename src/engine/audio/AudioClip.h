// A sound as PCM samples (float, interleaved by channel), shared by every source that plays it.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
 public:
  // Returns null (and logs why) when the format is unusable: channels outside 1..8, a sample rate
  // outside 1..384000, or a sample count that is not a whole number of frames.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                           int frequency);
  // A clip whose samples are worked out on first need, by whichever thread asks first, so building a scene
  // renders no sound it may never play. `render` gives frames * channels samples; a shorter result is padded
  // with silence, a longer one cut. Null, as Create, for an unusable format.
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, size_t frames, int channels, int frequency,
                                                   std::function<std::vector<float>()> render);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // frames per second
  size_t samples() const { return frames_; }    // frames, i.e. samples per channel
  double length() const { return length_; }     // seconds, exact, so clip ends fall on the right frame
  // False while a deferred clip's samples are still to be worked out.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Interleaved: frame f, channel c is data()[f * channels() + c].
  const std::vector<float>& data() const {
    Ready();
    return data_;
  }
  float Sample(size_t frame, int channel) const {
    Ready();
    return data_[frame * static_cast<size_t>(channels_) + channel];
  }

 private:
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);
  static bool Usable(const std::string& name, size_t samples, int channels, int frequency);
  void Ready() const {
    if (!ready_.load(std::memory_order_acquire)) RenderNow();
  }
  void RenderNow() const;

  mutable std::once_flag rendering_;
  mutable std::atomic<bool> ready_{true};
  mutable std::function<std::vector<float>()> render_;

  std::string name_;
  mutable std::vector<float> data_;
  int channels_;
  int frequency_;
  size_t frames_;
  double length_;
};
