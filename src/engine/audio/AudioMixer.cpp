/*
 * Adds voices into an interleaved float buffer, reading each clip by linear interpolation between
 * neighbouring frames, then bends the sum. Mix clears the buffer, lets AddVoice add what is
 * audible and advances each position itself, because AddVoice only moves a local copy.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace {
// The clip's sample for an output channel, with the channel mapping of Mix.
float ClipSample(const AudioClip& clip, size_t frame, int outChannel, int outChannels) {
  int n = clip.channels();
  if (n == 1) return clip.Sample(frame, 0);
  if (outChannels == 1) {
    float sum = 0;
    for (int c = 0; c < n; ++c) sum += clip.Sample(frame, c);
    return sum / static_cast<float>(n);
  }
  return clip.Sample(frame, outChannel % n);
}

void AddVoice(const AudioVoice& v, std::span<float> out, int channels, int sampleRate) {
  const AudioClip& clip = *v.clip;
  const size_t count = clip.samples();
  const double frames = static_cast<double>(count);
  // Clip frames per output frame: a 22050 Hz clip at pitch 1 into a 44100 Hz output steps 0.5, so
  // every second output frame falls between two samples.
  const double step = std::max(v.pitch, 0.f) * clip.frequency() / static_cast<double>(sampleRate);
  double pos = v.position * clip.frequency();  // in clip frames
  const size_t outFrames = out.size() / static_cast<size_t>(channels);
  for (size_t f = 0; f < outFrames; ++f, pos += step) {
    if (v.loop) {
      // Wrapping before the read keeps i0 inside the clip, even when one step is longer than the
      // whole clip.
      pos = std::fmod(pos, frames);
    } else if (pos >= frames) {
      break;
    }
    size_t i0 = static_cast<size_t>(pos);
    size_t i1 = i0 + 1 < count ? i0 + 1 : (v.loop ? 0 : i0);  // the last sample holds at the end
    float t = static_cast<float>(pos - static_cast<double>(i0));
    for (int c = 0; c < channels; ++c) {
      float a = ClipSample(clip, i0, c, channels), b = ClipSample(clip, i1, c, channels);
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] += (a + (b - a) * t) * v.volume;
    }
  }
}
}  // namespace

float AudioMixer::SoftClip(float x) {
  float a = std::fabs(x);
  if (a <= knee) return x;
  // At x = 1 the excess over the knee is 0.5, so this gives 0.5 + 0.5 * tanh(1), about 0.88.
  float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return std::copysign(bent, x);
}

void AudioMixer::Mix(std::span<AudioVoice> voices, std::span<float> out, int channels, int sampleRate,
                     bool renderPending) {
  std::fill(out.begin(), out.end(), 0.f);
  if (channels < 1 || sampleRate < 1) return;
  // A trailing partial frame stays silent: 7 samples in stereo mix as 6.
  out = out.first(out.size() - out.size() % static_cast<size_t>(channels));
  const double seconds = static_cast<double>(out.size() / static_cast<size_t>(channels)) / sampleRate;
  for (AudioVoice& v : voices) {
    // Ended also covers a null clip and a length of zero, which the lines below rely on.
    if (v.Ended()) continue;
    // A silent voice still runs on, so it is in the right place when it is heard again.
    if (v.volume > 0 && (renderPending || v.clip->ready())) AddVoice(v, out, channels, sampleRate);
    v.position += seconds * std::max(v.pitch, 0.f);
    if (v.loop) v.position = std::fmod(v.position, v.clip->length());
  }
  for (float& s : out) s = SoftClip(s);
}
