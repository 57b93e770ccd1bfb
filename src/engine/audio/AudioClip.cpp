/*
 * Builds sound clips either from finished samples or from a function that renders them on first
 * use. Both ways pass the same format check before the private constructor runs. A deferred clip
 * starts with no data and ready_ false; the first call to data() or Sample() then lands in
 * RenderNow, which fills data_ once and publishes it through ready_.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

bool AudioClip::Usable(const std::string& name, size_t samples, int channels, int frequency) {
  // The channel test comes first, so the remainder is never taken by zero. Seven samples in two
  // channels are refused; zero samples pass.
  if (channels < 1 || channels > 8 || frequency < 1 || frequency > 384000 ||
      samples % static_cast<size_t>(channels) != 0) {
    Log::Write("AudioClip \"" + name + "\" not created: " + std::to_string(samples) + " samples, " +
               std::to_string(channels) + " channels at " + std::to_string(frequency) +
               " Hz; give 1 to 8 channels, 1 to 384000 Hz and whole frames");
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  if (!Usable(name, samples.size(), channels, frequency)) return nullptr;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, size_t frames, int channels, int frequency,
                                                     std::function<std::vector<float>()> render) {
  if (!render || !Usable(name, channels > 0 ? frames * static_cast<size_t>(channels) : frames, channels, frequency))
    return nullptr;
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), {}, channels, frequency));
  // The constructor saw an empty vector and worked out zero frames, so both figures are set from
  // the promised count: 48000 frames at 24000 Hz last 2 seconds.
  clip->frames_ = frames;
  clip->length_ = static_cast<double>(frames) / frequency;
  clip->render_ = std::move(render);
  clip->ready_.store(false, std::memory_order_release);
  return clip;
}

void AudioClip::RenderNow() const {
  // Threads that arrive during the rendering wait here until it is done. If render_ throws, the
  // flag stays unset and the next caller tries again.
  std::call_once(rendering_, [this] {
    std::vector<float> samples = render_();
    samples.resize(frames_ * static_cast<size_t>(channels_), 0.f);
    data_ = std::move(samples);
    render_ = nullptr;
    // Must stay after the write to data_: a reader that sees true with acquire order also sees the
    // finished samples.
    ready_.store(true, std::memory_order_release);
  });
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      frames_(data_.size() / static_cast<size_t>(channels)),
      length_(static_cast<double>(frames_) / frequency) {}
