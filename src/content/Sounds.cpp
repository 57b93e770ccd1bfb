// The authored effects, one patch per variant, and the audio object that plays them. The music
// loops are in SoundsMusic.cpp.
#include "content/Sounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace {
// MIDI notes of C major, C4 = 60.
enum Note : int {
  // One step is a semitone and 12 an octave, so C5 + 12 is 84, which is C6. Match counts on this
  // for its upper tone.
  C2 = 36, G2 = 43, C3 = 48, G3 = 55, A3 = 57, C4 = 60, D4 = 62, E4 = 64, G4 = 67,
  C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, C6 = 84, D6 = 86, E6 = 88, G6 = 91, A6 = 93, C7 = 96,
};
// Takes a plain int, so a sum such as note + 12 works as well as a named note.
float Hz(int note) { return SoundSynth::NoteFrequency(note); }

// These five envelopes are shared, so changing one changes the character of each effect that names
// it: kBurst, for instance, shapes the noise of every Blast and also that of StoneCrush,
// BlockCrush and WeedCrush. An effect that needs a shape of its own writes the four values in
// place, as Shuffle does.
constexpr Envelope kBlip{0.002f, 0.02f, 0.5f, 0.03f};
constexpr Envelope kPluck{0.003f, 0.06f, 0.25f, 0.15f};
constexpr Envelope kBell{0.002f, 0.12f, 0.15f, 0.2f};
constexpr Envelope kBurst{0.003f, 0.08f, 0.35f, 0.25f};
constexpr Envelope kSwell{0.08f, 0.05f, 0.8f, 0.12f};

// Notes that follow each other `gap` seconds apart, each `length` long, the last one `last` long.
std::vector<Tone> Arpeggio(std::initializer_list<int> notes, float gap, float length, float last, Wave wave,
                           Envelope env, float gain = 1) {
  // Starts are spaced by `gap` alone, so notes overlap whenever `length` is greater. Buy's pair,
  // with a gap of 0.08, a length of 0.18 and a last length of 0.3, has G5 sounding from 0 to 0.18
  // s and C6 from 0.08 to 0.38 s. An empty list gives no tones.
  std::vector<Tone> tones;
  float start = 0;
  size_t i = 0;
  for (int note : notes) {
    // The count goes up before the comparison, so this is true on the last note only. A list of
    // one note gets `last` at once and never uses `length`.
    bool final = ++i == notes.size();
    tones.push_back(Tone{.wave = wave, .frequency = Hz(note), .start = start, .length = final ? last : length,
                         .gain = gain, .envelope = env});
    start += gap;
  }
  return tones;
}

// Takes the first list by value, so the caller's temporary can be moved in and then extended. The
// added tones keep their own `start`, which counts from the beginning of the patch and not from
// the end of the notes before them.
std::vector<Tone> With(std::vector<Tone> tones, std::initializer_list<Tone> more) {
  tones.insert(tones.end(), more);
  return tones;
}

// A thud under every blast: a low sine that sags, and noise whose low-pass closes.
std::vector<Tone> Blast(int low, float length, float brightness, uint32_t seed) {
  // `brightness` is where the noise's low-pass begins, and it has to lie above 200 for the filter
  // to close; the callers pass 2200 to 3000. The sine stops a little before the noise: a blast of
  // 0.55 s has a sine of 0.495 s. Each caller passes a different seed, so the blasts do not share
  // one noise.
  return {Tone{.wave = Wave::Noise, .length = length, .lowPass = brightness, .lowPassEnd = 200, .envelope = kBurst,
               .seed = seed},
          Tone{.frequency = Hz(low), .sweep = -5, .length = length * 0.9f, .envelope = {0.004f, 0.1f, 0.6f, 0.3f}}};
}

// A match: a bell on the note, a faint octave above, a tiny pop of noise.
SoundPatch Match(int note) {
  // The number after the tones is the patch's level. Length, gains and the noise seed are the same
  // for each note, so the variants of a match differ in pitch alone: C5 rings at 72 with its
  // fainter partner at 84. The partner and the pop end at 0.12 and 0.04 s, leaving the bell to
  // ring on by itself until 0.28 s.
  return {{Tone{.frequency = Hz(note), .length = 0.28f, .envelope = kBell},
           Tone{.wave = Wave::Triangle, .frequency = Hz(note + 12), .length = 0.12f, .gain = 0.2f, .envelope = kPluck},
           Tone{.wave = Wave::Noise, .length = 0.04f, .gain = 0.25f, .lowPass = 4000, .lowPassEnd = 1000,
                .envelope = kBlip, .seed = 3}},
          0.45f};
}

// Noise is mixed into the one tone here instead of being a second tone, which keeps a landing to a
// single short knock of 0.05 s.
SoundPatch Landing(int note) {
  return {{Tone{.frequency = Hz(note), .sweep = -5, .length = 0.05f, .noise = 0.15f, .lowPass = 1500,
                .envelope = {0.002f, 0.015f, 0.3f, 0.025f}}},
          0.18f};
}
}  // namespace

// An entry is a name, the list of its variants and an optional climb flag, which only ChipCrush
// sets. A variant is in turn its tones and its level. Several variants of one sound belong in the
// same inner list, as with ChipHit's three, because RenderAll makes one clip of each. The noise
// tones carry explicit seeds, a different one for each effect, so a new noise effect should bring
// its own.
std::vector<Sounds::Effect> Sounds::Effects() {
  // The level shared by the blasts of the four bomb-like pieces and by the TargetIsReached and
  // YouWin fanfares. The other effects state a level of their own.
  const float peak = effectPeak;
  // Tones that accompany an arpeggio have their times worked out by hand, so a changed gap or note
  // count has to be carried over to them. In YouWin the fifth note starts at 4 * 0.09 = 0.36 s and
  // lasts 0.6 s, which is why the C4 beneath is 0.96 s long. In YouLose three notes 0.18 s apart
  // put the closing C4 at 0.54 s, where a fourth note would fall.
  return {
      {"UIButton",
       {{{Tone{.wave = Wave::Triangle, .frequency = Hz(G5), .sweep = 2, .length = 0.07f, .envelope = kBlip},
          Tone{.frequency = Hz(G6), .length = 0.04f, .gain = 0.3f, .envelope = kBlip}},
         0.3f}}},
      {"Buy",
       {{With(Arpeggio({G5, C6}, 0.08f, 0.18f, 0.3f, Wave::Sine, kBell),
              {Tone{.frequency = Hz(C7), .start = 0.08f, .length = 0.2f, .gain = 0.25f, .envelope = kBell}}),
         0.45f}}},
      {"SwapSuccess",
       {{{Tone{.wave = Wave::Noise, .length = 0.16f, .gain = 0.6f, .lowPass = 500, .lowPassEnd = 3000,
               .envelope = {0.04f, 0.04f, 0.6f, 0.08f}, .seed = 5},
          Tone{.frequency = Hz(C5), .sweep = 7, .length = 0.12f, .gain = 0.5f, .envelope = kBlip}},
         0.3f}}},
      // Two falling notes.
      {"SwapFailed",
       {{{Tone{.wave = Wave::Triangle, .frequency = Hz(E5), .sweep = -1, .length = 0.12f, .lowPass = 3000,
               .envelope = kPluck},
          Tone{.wave = Wave::Triangle, .frequency = Hz(C5), .sweep = -1, .start = 0.12f, .length = 0.16f,
               .lowPass = 3000, .envelope = kPluck}},
         0.4f}}},
      // Many chips land at once, so it is the softest sound, drawn from three pitches.
      {"ChipHit", {Landing(G3), Landing(A3), Landing(C4)}},
      {"ChipCrush", {Match(C5), Match(D5), Match(E5), Match(G5), Match(A5), Match(C6), Match(D6), Match(E6)}, true},
      {"StoneCrush",
       {{{Tone{.wave = Wave::Noise, .length = 0.22f, .lowPass = 2500, .lowPassEnd = 400, .envelope = kBurst, .seed = 7},
          Tone{.wave = Wave::Triangle, .frequency = Hz(G2), .sweep = -5, .length = 0.18f, .gain = 0.6f,
               .envelope = kPluck}},
         0.45f}}},
      {"SugarCreate",
       {{{Tone{.frequency = Hz(C6), .sweep = 7, .length = 0.12f, .envelope = kBlip},
          Tone{.frequency = Hz(G6), .start = 0.08f, .length = 0.2f, .gain = 0.6f, .envelope = kBell}},
         0.35f}}},
      {"SugarCrush", {{Arpeggio({G5, A5, C6, E6}, 0.05f, 0.18f, 0.25f, Wave::Sine, kBell), 0.45f}}},
      {"CreateBomb",
       {{{Tone{.frequency = Hz(C3), .sweep = 12, .length = 0.3f, .envelope = kSwell},
          Tone{.wave = Wave::Noise, .length = 0.3f, .gain = 0.3f, .lowPass = 400, .lowPassEnd = 2000,
               .envelope = kSwell, .seed = 9}},
         0.3f}}},
      {"BombCrush", {{Blast(C2, 0.55f, 2200, 11), peak}}},
      {"CreateCrossBomb",
       {{{Tone{.wave = Wave::Triangle, .frequency = Hz(G3), .sweep = 12, .length = 0.28f, .lowPass = 2500,
               .envelope = kSwell},
          Tone{.wave = Wave::Triangle, .frequency = Hz(D4), .sweep = 12, .length = 0.28f, .gain = 0.6f,
               .lowPass = 2500, .envelope = kSwell}},
         0.4f}}},
      {"CrossBombCrush",
       {{With(Blast(G2, 0.45f, 3000, 13),
              {Tone{.wave = Wave::Saw, .frequency = Hz(G5), .sweep = -24, .length = 0.3f, .gain = 0.35f,
                    .lowPass = 2500, .envelope = kPluck}}),
         peak}}},
      {"CreateColorBomb", {{Arpeggio({C5, E5, G5, C6}, 0.05f, 0.35f, 0.3f, Wave::Sine, kBell), 0.4f}}},
      {"ColorBombCrush",
       {{With(Blast(C2, 0.6f, 2500, 17), {Tone{.frequency = Hz(C7), .sweep = -24, .length = 0.4f, .gain = 0.3f,
                                                .envelope = kPluck}}),
         peak}}},
      {"RainbowHeartCreate",
       {{With(Arpeggio({C5, E5, G5, C6, E6}, 0.06f, 0.25f, 0.3f, Wave::Sine, kBell),
              {Tone{.wave = Wave::Triangle, .frequency = Hz(C4), .length = 0.5f, .gain = 0.15f, .envelope = kSwell}}),
         0.4f}}},
      {"RainbowHeartCrush",
       {{With(Blast(C2, 0.6f, 2800, 19), {Tone{.frequency = Hz(E6), .length = 0.15f, .gain = 0.35f, .envelope = kBell},
                                           Tone{.frequency = Hz(C6), .start = 0.05f, .length = 0.15f, .gain = 0.35f,
                                                .envelope = kBell},
                                           Tone{.frequency = Hz(A5), .start = 0.1f, .length = 0.15f, .gain = 0.35f,
                                                .envelope = kBell},
                                           Tone{.frequency = Hz(G5), .start = 0.15f, .length = 0.25f, .gain = 0.35f,
                                                .envelope = kBell}}),
         peak}}},
      // Also played when the ladybird takes off: a soft buzz that rises.
      {"LadybirdCreate",
       {{{Tone{.wave = Wave::Square, .frequency = Hz(G4), .sweep = 5, .length = 0.2f, .gain = 0.5f, .lowPass = 1800,
               .envelope = kSwell},
          Tone{.wave = Wave::Noise, .length = 0.2f, .gain = 0.2f, .lowPass = 3000, .envelope = kSwell, .seed = 21}},
         0.22f}}},
      {"LadybirdCrush",
       {{{Tone{.frequency = Hz(G5), .sweep = -12, .length = 0.16f, .envelope = kPluck},
          Tone{.wave = Wave::Noise, .length = 0.12f, .gain = 0.4f, .lowPass = 3500, .lowPassEnd = 800,
               .envelope = kBurst, .seed = 23}},
         0.45f}}},
      {"BlockHit",
       {{{Tone{.wave = Wave::Triangle, .frequency = Hz(A3), .sweep = -3, .length = 0.1f, .lowPass = 2000,
               .envelope = {0.002f, 0.03f, 0.2f, 0.05f}},
          Tone{.wave = Wave::Noise, .length = 0.06f, .gain = 0.4f, .lowPass = 1500, .envelope = kBlip, .seed = 29}},
         0.4f}}},
      {"BlockCrush",
       {{{Tone{.wave = Wave::Noise, .length = 0.3f, .lowPass = 2000, .lowPassEnd = 300, .envelope = kBurst, .seed = 31},
          Tone{.wave = Wave::Triangle, .frequency = Hz(G3), .sweep = -7, .length = 0.25f, .gain = 0.7f,
               .lowPass = 1800, .envelope = kPluck}},
         0.45f}}},
      {"WeedCreate",
       {{{Tone{.wave = Wave::Noise, .length = 0.3f, .lowPass = 1400, .lowPassEnd = 800,
               .envelope = {0.08f, 0.1f, 0.5f, 0.12f}, .seed = 37},
          Tone{.frequency = Hz(E4), .sweep = 2, .length = 0.25f, .gain = 0.25f, .envelope = kSwell}},
         0.25f}}},
      {"WeedCrush",
       {{{Tone{.wave = Wave::Noise, .length = 0.25f, .lowPass = 2600, .lowPassEnd = 600, .envelope = kBurst, .seed = 41},
          Tone{.frequency = Hz(E4), .sweep = -5, .length = 0.18f, .gain = 0.6f, .envelope = kPluck}},
         0.4f}}},
      {"JellyrHit",
       {{{Tone{.frequency = Hz(G4), .sweep = 5, .length = 0.14f, .envelope = {0.005f, 0.04f, 0.5f, 0.07f}},
          Tone{.frequency = Hz(C4), .sweep = 5, .start = 0.05f, .length = 0.12f, .gain = 0.5f, .envelope = kPluck}},
         0.35f}}},
      {"JellyCrush",
       {{{Tone{.frequency = Hz(G4), .sweep = -7, .length = 0.22f, .envelope = kPluck},
          Tone{.wave = Wave::Noise, .length = 0.15f, .gain = 0.4f, .lowPass = 900, .envelope = kBurst, .seed = 43}},
         0.4f}}},
      {"MagicFinger", {{Arpeggio({E6, G6, A6, C7}, 0.05f, 0.2f, 0.3f, Wave::Sine, kBell), 0.4f}}},
      {"Shuffle",
       {{{Tone{.wave = Wave::Noise, .length = 0.45f, .lowPass = 400, .lowPassEnd = 3000,
               .envelope = {0.15f, 0.1f, 0.7f, 0.2f}, .seed = 47},
          Tone{.frequency = Hz(C4), .sweep = 12, .length = 0.45f, .gain = 0.2f, .envelope = kSwell}},
         0.35f}}},
      {"TargetIsReached",
       {{With(Arpeggio({C5, E5, G5, C6}, 0.08f, 0.35f, 0.5f, Wave::Sine, kBell),
              {Tone{.wave = Wave::Triangle, .frequency = Hz(C4), .length = 0.7f, .gain = 0.25f, .envelope = kSwell}}),
         peak}}},
      {"NoMoreMoves",
       {{Arpeggio({G4, E4, C4}, 0.15f, 0.3f, 0.45f, Wave::Triangle, {0.004f, 0.08f, 0.4f, 0.2f}), 0.45f}}},
      // Fires every second of the last five, so it is short and plain.
      {"TimeWarrning",
       {{{Tone{.frequency = Hz(A5), .length = 0.08f, .envelope = kBlip},
          Tone{.frequency = Hz(A6), .length = 0.05f, .gain = 0.2f, .envelope = kBlip}},
         0.35f}}},
      // A short rising arpeggio.
      {"YouWin",
       {{With(Arpeggio({C5, E5, G5, C6, E6}, 0.09f, 0.25f, 0.6f, Wave::Sine, kBell),
              {Tone{.wave = Wave::Triangle, .frequency = Hz(C4), .length = 0.96f, .gain = 0.2f,
                    .envelope = {0.1f, 0.2f, 0.6f, 0.4f}}}),
         peak}}},
      {"YouLose",
       {{With(Arpeggio({G4, E4, D4}, 0.18f, 0.3f, 0.3f, Wave::Triangle, kPluck),
              {Tone{.wave = Wave::Triangle, .frequency = Hz(C4), .sweep = -2, .start = 0.54f, .length = 0.6f,
                    .lowPass = 1800, .envelope = {0.004f, 0.1f, 0.5f, 0.35f}}}),
         0.45f}}},
  };
}

namespace {
// Both lists in the form the assistant takes them, so Fill can assign them without converting
// anything.
struct Rendered {
  std::vector<AudioAssistant::Sound> sounds;
  std::vector<AudioAssistant::MusicTrack> tracks;
};

// A clip rendered when first played, not while the game starts; a process without sound output (the
// simulator, the tests) renders none.
std::shared_ptr<AudioClip> Deferred(const std::string& name, const SoundPatch& patch) {
  // The patch is captured by copy because rendering may come long after the effect list it was
  // read from is gone. The frame count is worked out now from the same patch, so the clip's length
  // is known before any samples exist.
  return AudioClip::CreateDeferred(name, SoundSynth::Frames(patch), 1, SoundSynth::sampleRate,
                                   [patch] { return SoundSynth::Render(patch); });
}

// Rendering is deterministic and clips are shared read-only, so one process makes them once, however
// many game scenes it builds (the simulator builds one per level it plays).
const Rendered& RenderAll() {
  // A local static is initialised on the first call only, even if several threads arrive together,
  // and stays until the process ends. Later calls just return the reference, so the effect and
  // track lists are walked once.
  static const Rendered rendered = [] {
    Rendered r;
    for (const Sounds::Effect& effect : Sounds::Effects()) {
      // Starts with no clips and gets one per variant, in the order they are written. For
      // ChipCrush that order runs upwards from C5 to E6, so keep it rising when adding a note. All
      // variants of an effect give their clips the same name.
      AudioAssistant::Sound sound{effect.name, {}, effect.climb};
      for (const SoundPatch& patch : effect.variants)
        sound.clips.push_back(Deferred(effect.name, patch));
      r.sounds.push_back(std::move(sound));
    }
    // A track has a single patch and so a single clip, where an effect has a list of them.
    for (const Sounds::Track& track : Sounds::Tracks())
      r.tracks.push_back(
          {track.name, Deferred(track.name, track.patch)});
    return r;
  }();
  return rendered;
}
}  // namespace

// Replaces whatever sounds and tracks the assistant held. The lists are copied, so each assistant
// has its own, while the clips inside them stay shared between scenes.
void Sounds::Fill(AudioAssistant& assistant) {
  const Rendered& rendered = RenderAll();
  assistant.sounds = rendered.sounds;
  assistant.tracks = rendered.tracks;
  // Every move starts with this sound, so the matches' climb starts again with it.
  assistant.climbRestart = "SwapSuccess";
}

// Both sources are added before the assistant, the looping music source first, so they are already
// on the object when the assistant is created. Keep that order, since nothing but their position
// tells the two apart. Fill comes last because it needs the finished component, whose sound lists
// it sets.
AudioAssistant* Sounds::Create(Transform* parent) {
  GameObject* go = GameObject::Create("Audio", parent);
  go->AddComponent<AudioSource>()->loop = true;  // music
  go->AddComponent<AudioSource>();               // effects
  AudioAssistant* assistant = go->AddComponent<AudioAssistant>();
  Fill(*assistant);
  return assistant;
}
