// The synthesiser and the authored sounds: envelopes and clips start and end at silence, lengths
// as authored, seamless loops, pitch and sweep, the low-pass, repeatable output, peak levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "ui/SoundSynth.h"

namespace {
constexpr int kRate = SoundSynth::sampleRate;

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// The largest step between neighbouring samples: a click shows up as one big step.
float LargestStep(const std::vector<float>& s) {
  float d = 0;
  for (size_t i = 1; i < s.size(); ++i) d = std::max(d, std::fabs(s[i] - s[i - 1]));
  return d;
}

// Rising zero crossings per second over [from, to) seconds of the samples.
float Pitch(const std::vector<float>& s, float from, float to) {
  size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return static_cast<float>(crossings) / (to - from);
}

// Every authored patch with a label, one-shots and loops alike.
struct Authored {
  std::string label;
  SoundPatch patch;
};
std::vector<Authored> AllAuthored() {
  std::vector<Authored> all;
  for (const Sounds::Effect& e : Sounds::Effects())
    for (size_t i = 0; i < e.variants.size(); ++i) all.push_back({e.name + " #" + std::to_string(i), e.variants[i]});
  for (const Sounds::Track& t : Sounds::Tracks()) all.push_back({t.name, t.patch});
  return all;
}
}  // namespace

TEST(EnvelopeTest, StartsAndEndsAtSilenceWithoutJumps) {
  struct Case {
    const char* label;
    Envelope env;
    float length;
  };
  const Case cases[] = {
      {"fits", {0.01f, 0.05f, 0.5f, 0.1f}, 0.5f},
      {"too long for the tone", {0.2f, 0.2f, 0.5f, 0.3f}, 0.1f},
      {"no attack or release authored", {0.f, 0.f, 1.f, 0.f}, 0.2f},
      {"sustain out of range", {0.01f, 0.05f, 3.f, 0.05f}, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.env.At(0, c.length), 0.f);
    EXPECT_EQ(c.env.At(c.length, c.length), 0.f);
    float previous = 0, top = 0;
    for (int i = 1; i <= static_cast<int>(c.length * kRate); ++i) {
      float v = c.env.At(static_cast<float>(i) / kRate, c.length);
      // No ramp is over in fewer than about 20 samples, whatever was authored.
      EXPECT_LE(std::fabs(v - previous), 0.05f) << "at sample " << i;
      EXPECT_GE(v, 0.f);
      EXPECT_LE(v, 1.f);
      top = std::max(top, v);
      previous = v;
    }
    EXPECT_GT(top, 0.5f);
  }
}

TEST(EnvelopeTest, StagesReachTheirLevels) {
  const Envelope env{0.1f, 0.1f, 0.4f, 0.2f};
  EXPECT_NEAR(env.At(0.05f, 1), 0.5f, 1e-5);  // half-way up the attack
  EXPECT_NEAR(env.At(0.1f, 1), 1.f, 1e-5);
  EXPECT_NEAR(env.At(0.5f, 1), 0.4f, 1e-5);  // the hold
  EXPECT_LT(env.At(0.9f, 1), 0.4f);          // releasing
  EXPECT_GT(env.At(0.9f, 1), 0.f);
}

TEST(SoundSynthTest, PitchAndSweep) {
  SoundPatch steady{{Tone{.frequency = 441, .length = 1, .envelope = {0.01f, 0, 1, 0.01f}}}};
  std::vector<float> s = SoundSynth::Render(steady);
  EXPECT_NEAR(Pitch(s, 0.1f, 0.9f), 441, 5);

  // An octave up over the tone: it starts near 300 Hz and ends near 600 Hz.
  SoundPatch rising{{Tone{.frequency = 300, .sweep = 12, .length = 1, .envelope = {0.01f, 0, 1, 0.01f}}}};
  s = SoundSynth::Render(rising);
  EXPECT_NEAR(Pitch(s, 0.02f, 0.12f), 300 * std::pow(2.f, 0.07f), 20);
  EXPECT_NEAR(Pitch(s, 0.88f, 0.98f), 300 * std::pow(2.f, 0.93f), 30);

  EXPECT_NEAR(SoundSynth::NoteFrequency(69), 440, 1e-3);
  EXPECT_NEAR(SoundSynth::NoteFrequency(60), 261.626f, 1e-2);
}

TEST(SoundSynthTest, LowPassTakesTheEdgeOffNoise) {
  Tone noise{.wave = Wave::Noise, .length = 0.5f, .envelope = {0.01f, 0, 1, 0.01f}, .seed = 5};
  Tone filtered = noise;
  filtered.lowPass = 500;
  SoundPatch raw{{noise}, 0.5f}, soft{{filtered}, 0.5f};
  // With the same peak, the filtered noise moves far less from sample to sample.
  EXPECT_LT(LargestStep(SoundSynth::Render(soft)), 0.25f * LargestStep(SoundSynth::Render(raw)));
}

TEST(SoundSynthTest, SameParametersSameSamplesAndSeedsDiffer) {
  SoundPatch patch{{Tone{.wave = Wave::Noise, .length = 0.2f, .lowPass = 3000, .lowPassEnd = 300, .seed = 9},
                    Tone{.wave = Wave::Square, .frequency = 220, .sweep = -7, .start = 0.05f, .length = 0.2f,
                         .noise = 0.3f}}};
  EXPECT_EQ(SoundSynth::Render(patch), SoundSynth::Render(patch));
  SoundPatch other = patch;
  other.tones[0].seed = 10;
  EXPECT_NE(SoundSynth::Render(patch), SoundSynth::Render(other));
}

TEST(SoundSynthTest, PeakIsTheAuthoredLevel) {
  SoundPatch loud{{Tone{.frequency = 200, .length = 0.2f, .gain = 3}, Tone{.frequency = 300, .length = 0.2f, .gain = 3}},
                  0.4f};
  EXPECT_NEAR(Peak(SoundSynth::Render(loud)), 0.4f, 1e-6);
  loud.peak = 0;  // the raw sum of two tones at gain 3
  EXPECT_GT(Peak(SoundSynth::Render(loud)), 3.f);
  EXPECT_EQ(Peak(SoundSynth::Render(SoundPatch{})), 0.f);  // silence is not scaled up
}

TEST(SoundSynthTest, LoopCarriesTonesAcrossItsSeam) {
  // A tone that starts just before the end of the loop and rings on into its start.
  SoundPatch loop{{Tone{.frequency = 220, .start = 0.9f, .length = 0.3f, .envelope = {0.02f, 0, 1, 0.02f}}}, 0.5f, 1};
  std::vector<float> s = SoundSynth::Render(loop);
  ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
  EXPECT_GT(Peak(std::vector<float>(s.begin(), s.begin() + kRate / 10)), 0.3f);  // the part past the seam
  EXPECT_EQ(Peak(std::vector<float>(s.begin() + kRate / 4, s.begin() + kRate * 8 / 10)), 0.f);
  std::vector<float> wrapped(s.end() - 100, s.end());
  wrapped.insert(wrapped.end(), s.begin(), s.begin() + 100);
  EXPECT_LE(LargestStep(wrapped), LargestStep(s) + 1e-6f);
}

TEST(AuthoredSoundsTest, EveryClipIsQuietAtBothEndsAndAsLongAsAuthored) {
  for (const Authored& a : AllAuthored()) {
    SCOPED_TRACE(a.label);
    std::vector<float> s = SoundSynth::Render(a.patch);
    const float length = SoundSynth::Length(a.patch);
    const bool loop = a.patch.loop > 0;
    EXPECT_NEAR(static_cast<float>(s.size()) / kRate, length, 2.f / kRate);
    EXPECT_GT(Peak(s), 0.f);
    EXPECT_LT(Peak(s), 1.f);
    EXPECT_NEAR(Peak(s), a.patch.peak, 1e-5);
    if (loop) {
      EXPECT_GE(length, 8.f);  // long enough not to nag
      std::vector<float> seam(s.end() - 64, s.end());
      seam.insert(seam.end(), s.begin(), s.begin() + 64);
      EXPECT_LE(LargestStep(seam), LargestStep(s) + 1e-6f);
    } else {
      EXPECT_LE(length, 1.2f);  // effects stay short
      // It fades in and out rather than clicking: silent at both ends, and still quiet a few
      // samples in from either end.
      EXPECT_EQ(s.front(), 0.f);
      EXPECT_LT(std::fabs(s.back()), 1e-6f);
      EXPECT_LT(Peak(std::vector<float>(s.begin(), s.begin() + 5)), 0.15f * Peak(s));
      EXPECT_LT(Peak(std::vector<float>(s.end() - 5, s.end())), 0.15f * Peak(s));
    }
  }
}

TEST(AuthoredSoundsTest, MusicSitsAboutTwelveDecibelsUnderTheEffects) {
  float loudestEffect = 0;
  for (const Sounds::Effect& e : Sounds::Effects())
    for (const SoundPatch& p : e.variants) loudestEffect = std::max(loudestEffect, p.peak);
  std::set<std::string> names;
  for (const Sounds::Track& t : Sounds::Tracks()) {
    SCOPED_TRACE(t.name);
    names.insert(t.name);
    EXPECT_NEAR(20 * std::log10(loudestEffect / t.patch.peak), 12, 1);
  }
  EXPECT_EQ(names, (std::set<std::string>{Sounds::playMusic, Sounds::menuMusic}));
}

TEST(AuthoredSoundsTest, MatchNotesClimbThePentatonicScale) {
  const std::vector<Sounds::Effect> effects = Sounds::Effects();
  auto crush = std::find_if(effects.begin(), effects.end(), [](const Sounds::Effect& e) { return e.name == "ChipCrush"; });
  ASSERT_NE(crush, effects.end());
  EXPECT_TRUE(crush->climb);
  EXPECT_GE(crush->variants.size(), 5u);
  const std::set<int> pentatonic = {0, 2, 4, 7, 9};  // C D E G A
  float previous = 0;
  for (const SoundPatch& p : crush->variants) {
    float f = p.tones.front().frequency;
    int note = static_cast<int>(std::lround(69 + 12 * std::log2(f / 440)));
    EXPECT_TRUE(pentatonic.count(note % 12)) << "note " << note;
    EXPECT_GT(f, previous);
    previous = f;
  }
}
