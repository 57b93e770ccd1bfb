// The two music loops: a gentle chord loop for play and a slower one for the menus, both in C
// major, built bar by bar from a chord progression.
#include <array>

#include "content/Sounds.h"

namespace {
struct Chord {
  int bass;                 // MIDI note
  std::array<int, 3> pad;   // MIDI notes, voiced close so the changes glide
};

struct Groove {
  float bpm;
  int beatsPerBar;
  std::vector<int> bassBeats;   // beats of a bar that sound the bass
  std::vector<int> pluckBeats;  // beats of a bar that sound a chord tone an octave up
  float pluckGain;
};

float Hz(int note) { return SoundSynth::NoteFrequency(note); }

// One bar per chord. Pads ring into the next bar, and the last one across the seam into the
// first, which the loop rendering carries over.
SoundPatch Loop(const std::vector<Chord>& chords, const Groove& g) {
  const float beat = 60.f / g.bpm;
  const float bar = beat * static_cast<float>(g.beatsPerBar);
  SoundPatch patch;
  patch.loop = bar * static_cast<float>(chords.size());
  patch.peak = Sounds::musicPeak;
  for (size_t i = 0; i < chords.size(); ++i) {
    const Chord& c = chords[i];
    const float start = bar * static_cast<float>(i);
    for (int note : c.pad)
      patch.tones.push_back(Tone{.wave = Wave::Triangle, .frequency = Hz(note), .start = start,
                                 .length = bar + beat, .gain = 0.5f, .lowPass = 1200,
                                 .envelope = {0.4f * beat, 0.6f * beat, 0.7f, beat}});
    for (int b : g.bassBeats)
      patch.tones.push_back(Tone{.frequency = Hz(c.bass), .start = start + beat * static_cast<float>(b),
                                 .length = 1.8f * beat, .envelope = {0.01f, 0.4f * beat, 0.5f, 0.6f * beat}});
    for (size_t k = 0; k < g.pluckBeats.size(); ++k) {
      int note = c.pad[k % c.pad.size()] + 12;
      patch.tones.push_back(Tone{.frequency = Hz(note), .start = start + beat * static_cast<float>(g.pluckBeats[k]),
                                 .length = 0.75f * beat, .gain = g.pluckGain,
                                 .envelope = {0.004f, 0.15f * beat, 0.2f, 0.4f * beat}});
    }
  }
  return patch;
}
}  // namespace

std::vector<Sounds::Track> Sounds::Tracks() {
  // C, Am, F, G.
  const std::vector<Chord> play = {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}};
  // F, C, Am, G: the same key, slower and sparser.
  const std::vector<Chord> menu = {{41, {57, 60, 65}}, {48, {55, 60, 64}}, {45, {57, 60, 64}}, {43, {55, 59, 62}}};
  return {
      {playMusic, Loop(play, {.bpm = 90, .beatsPerBar = 4, .bassBeats = {0, 2}, .pluckBeats = {0, 1, 2, 3},
                              .pluckGain = 0.35f})},
      {menuMusic, Loop(menu, {.bpm = 64, .beatsPerBar = 4, .bassBeats = {0}, .pluckBeats = {0, 2},
                              .pluckGain = 0.3f})},
  };
}
