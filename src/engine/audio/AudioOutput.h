// What the engine hands an audio backend: every voice playing now, once per frame, and a note of
// each start as it happens. The engine mixes nothing; a backend plays (or records) what it gets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// One sound playing: a clip from a position, at a volume that already includes the source's
// volume and mute and the listener's volume.
struct AudioVoice {
  // Unique in the process and kept while the voice lives (also across a pause), so a backend
  // can tell a new voice from one it already plays and keep its own play position.
  uint64_t id = 0;
  std::shared_ptr<AudioClip> clip;
  double position = 0;  // seconds into the clip; within [0, length) for a looping voice
  float volume = 1;
  float pitch = 1;
  bool loop = false;

  // A non-looping voice past its clip's end (or a voice without samples) adds nothing more.
  bool Ended() const { return !clip || clip->length() <= 0 || (!loop && position >= clip->length()); }
};

enum class PlayKind { Source, OneShot };

// A clip that started: a source's Play or a one-shot.
struct PlayedSound {
  std::string clip;    // the clip's name
  std::string object;  // the name of the object whose source played it
  PlayKind kind = PlayKind::Source;
  float volume = 1;  // effective at the start, as in AudioVoice (0 when muted)
  double time = 0;   // Time::unscaledTime at the start
  uint64_t frame = 0;  // Time::frameCount at the start
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called at once, so a sound that starts and ends within one frame is still seen.
  virtual void Started(const PlayedSound& sound) = 0;
  // Once per frame after the scene step: every voice playing now, muted ones included (at volume
  // 0, still advancing). A voice missing from the list has stopped or is paused; when a paused one
  // comes back it carries its position. The list is reused: copy what you keep.
  virtual void Submit(const std::vector<AudioVoice>& voices) = 0;
};
