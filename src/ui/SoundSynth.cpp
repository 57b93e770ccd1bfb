// Rendering tones sample by sample: oscillator and noise, a two-pole low-pass, the envelope, then
// the patch's peak level.
#include "ui/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
// An attack or release shorter than this is heard as a click, whatever was authored.
constexpr float kMinEdge = 0.002f;

// xorshift32: the noise must not draw on the game's shared generator, and must repeat exactly.
float White(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state) / 2147483648.f - 1.f;
}

float Oscillator(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(static_cast<float>(kTwoPi) * phase);
    case Wave::Triangle:
      return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Square:
      return phase < 0.5f ? 1.f : -1.f;
    case Wave::Saw:
      return 2 * phase - 1;
    case Wave::Noise:
      break;
  }
  return 0;
}

// The envelope's stages fitted to one tone, worked out once instead of per sample.
struct Shape {
  float length, a, d, s, r, releaseStart, releaseFrom;
  float perA, perD, perR;  // reciprocals: the per-sample path multiplies

  Shape(const Envelope& e, float toneLength) : length(toneLength) {
    a = std::max(e.attack, kMinEdge);
    d = std::max(e.decay, 0.f);
    r = std::max(e.release, kMinEdge);
    s = std::clamp(e.sustain, 0.f, 1.f);
    if (float total = a + d + r; total > length) {
      float k = length / total;
      a *= k;
      d *= k;
      r *= k;
    }
    perA = 1 / a;
    perD = d > 0 ? 1 / d : 0;
    perR = 1 / r;
    releaseStart = length - r;
    releaseFrom = Body(releaseStart);
  }
  float Body(float x) const {
    if (x < a) return x * perA;
    if (x < a + d) {
      float u = 1 - (x - a) * perD;
      return s + (1 - s) * u * u;
    }
    return s;
  }
  float At(float t) const {
    if (!(length > 0) || !(t > 0) || t >= length) return 0;
    if (t < releaseStart) return Body(t);
    // The release starts from wherever the body stands, so a short tone fades from its attack.
    float u = (length - t) * perR;
    return releaseFrom * u * u;
  }
};

// A two-pole low-pass: 12 dB per octave is soft enough to take the edge off noise and squares.
struct LowPass {
  float a = 1, y1 = 0, y2 = 0;
  void Tune(double cutoff, int rate) {
    double w = kTwoPi * cutoff / rate;
    a = static_cast<float>(w / (1 + w));
  }
  float operator()(float x) {
    y1 += a * (x - y1);
    y2 += a * (y1 - y2);
    return y2;
  }
};

void AddTone(const Tone& tone, int rate, std::vector<float>& out, bool wrap) {
  const long n = std::lround(static_cast<double>(tone.length) * rate);
  if (n <= 0 || out.empty()) return;
  const double perSample = 1.0 / rate;
  // Measured the way the samples are, so the last one lands on the envelope's end exactly.
  const Shape shape(tone.envelope, static_cast<float>(static_cast<double>(n) * perSample));
  const size_t frames = out.size();
  size_t index = static_cast<size_t>(std::max(0L, std::lround(static_cast<double>(tone.start) * rate)));
  if (wrap) index %= frames;
  if (index >= frames) return;

  // Phase and pitch stay in double: a float phase drifts audibly over a long pad.
  double phase = 0;
  double step = tone.frequency / static_cast<double>(rate);
  const double pitchStep = std::pow(2.0, tone.sweep / 12.0 / static_cast<double>(n));
  const bool filtered = tone.lowPass > 0;
  const bool gliding = filtered && tone.lowPassEnd > 0 && tone.lowPassEnd != tone.lowPass;
  double cutoff = tone.lowPass;
  const double cutoffStep = gliding ? std::pow(tone.lowPassEnd / tone.lowPass, 1.0 / static_cast<double>(n)) : 1.0;
  LowPass lowPass;
  if (filtered) lowPass.Tune(cutoff, rate);
  const float noise = tone.wave == Wave::Noise ? 1.f : std::clamp(tone.noise, 0.f, 1.f);
  uint32_t state = tone.seed ? tone.seed : 1;

  for (long i = 0; i <= n; ++i) {
    float x = noise < 1 ? Oscillator(tone.wave, static_cast<float>(phase)) : 0.f;
    if (noise > 0) x = (1 - noise) * x + noise * White(state);
    if (filtered) {
      x = lowPass(x);
      if (gliding) lowPass.Tune(cutoff *= cutoffStep, rate);
    }
    out[index] += x * shape.At(static_cast<float>(static_cast<double>(i) * perSample)) * tone.gain;
    if (++index == frames) {
      if (!wrap) break;
      index = 0;
    }
    phase += step;
    if (phase >= 1) phase -= std::floor(phase);
    step *= pitchStep;
  }
}
}  // namespace

float Envelope::At(float t, float length) const { return Shape(*this, length).At(t); }

float SoundSynth::NoteFrequency(int midiNote) {
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

float SoundSynth::Length(const SoundPatch& patch) {
  if (patch.loop > 0) return patch.loop;
  float end = 0;
  for (const Tone& tone : patch.tones) end = std::max(end, tone.start + tone.length);
  return end;
}

size_t SoundSynth::Frames(const SoundPatch& patch, int rate) {
  if (rate < 1) return 0;
  const long length = std::lround(static_cast<double>(Length(patch)) * rate);
  return static_cast<size_t>(std::max(1L, patch.loop > 0 ? length : length + 1));
}

std::vector<float> SoundSynth::Render(const SoundPatch& patch, int rate) {
  if (rate < 1) return {};
  const bool wrap = patch.loop > 0;
  std::vector<float> out(Frames(patch, rate), 0.f);
  for (const Tone& tone : patch.tones) AddTone(tone, rate, out, wrap);

  if (patch.peak > 0) {
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
    if (loudest > 0)
      for (float& v : out) v *= patch.peak / loudest;
  }
  return out;
}
