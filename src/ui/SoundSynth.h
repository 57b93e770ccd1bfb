// The little synthesiser behind every effect and music loop: tones built from an oscillator, an
// envelope, a pitch sweep, noise and a low-pass, summed into mono PCM. Same patch, same samples.
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level; the hold is whatever the tone's length
// leaves. It starts and ends at exactly 0, so no tone clicks in or out.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.05f;

  // The level at `t` seconds into a tone of `length` seconds. When the three stages do not fit
  // into the tone they shrink in proportion.
  float At(float t, float length) const;
};

struct Tone {
  Wave wave = Wave::Sine;
  float frequency = 440;  // Hz at the tone's start
  float sweep = 0;        // semitones glided over the tone's length (exponentially), negative falls
  float start = 0;        // seconds into the sound
  float length = 0.1f;    // seconds, envelope included
  float gain = 1;
  float noise = 0;       // share of white noise mixed into the wave, 0..1
  float lowPass = 0;     // cutoff in Hz at the start; 0 leaves the tone unfiltered
  float lowPassEnd = 0;  // cutoff at the end, glided exponentially; 0 keeps lowPass
  Envelope envelope = {};
  uint32_t seed = 1;  // picks the noise sequence
};

struct SoundPatch {
  std::vector<Tone> tones = {};
  // The loudest sample after rendering; 0 leaves the raw sum as it is.
  float peak = 0.5f;
  // Seconds: above 0 the sound is a loop of exactly that length, and tones running past its end
  // carry on from its start, so the seam is as smooth as the middle.
  float loop = 0;
};

class SoundSynth {
 public:
  static constexpr int sampleRate = 22050;

  // Equal temperament, A4 (note 69) = 440 Hz.
  static float NoteFrequency(int midiNote);
  // Seconds the patch lasts: its loop, or the end of its last tone.
  static float Length(const SoundPatch& patch);
  // Mono samples at `rate` frames per second; a one-shot gets one frame more than its length so
  // that its last sample falls on the end of its envelopes, which is 0.
  // Samples Render gives for the patch at `rate`.
  static size_t Frames(const SoundPatch& patch, int rate = sampleRate);
  static std::vector<float> Render(const SoundPatch& patch, int rate = sampleRate);
};
