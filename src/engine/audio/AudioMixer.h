// Mixes voices into an output buffer: the one piece of signal work, kept pure so a device
// callback only calls it and copies the result, and tests can run it on tiny clips.
#pragma once

#include <span>

#include "engine/audio/AudioOutput.h"

class AudioMixer {
 public:
  // Writes `out` (interleaved, `channels` per frame at `sampleRate` frames per second, size a
  // multiple of `channels`) with the sum of the voices, each at its volume and pitch, then bends
  // the sum with SoftClip. Advances each voice's position by the buffer's length times its pitch,
  // wrapping looping voices; a voice reaching its end leaves silence behind it. A mono clip feeds
  // every output channel; a mono output gets the average of a clip's channels. Allocates nothing.
  // A clip whose samples are not worked out yet is rendered then, or, with `renderPending` false
  // (an audio thread, which must not stall), stays silent while its voice runs on.
  static void Mix(std::span<AudioVoice> voices, std::span<float> out, int channels, int sampleRate,
                  bool renderPending = true);

  // Identity up to `knee`, then bends smoothly (slope 1 at the knee) towards ±1, never beyond,
  // so a few loud effects at once are squeezed instead of cut.
  static float SoftClip(float x);
  static constexpr float knee = 0.5f;
};
