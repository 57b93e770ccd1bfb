// A component that plays clips: one clip of its own (Play, Stop, Pause, loop) and any number of
// overlapping one-shots. Audio runs on real time, so a pause of the game clock does not hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
 public:
  // Assigning another clip stops the one playing; Play then starts the new one.
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1, read live, so a fade is a change of this field each frame
  float pitch = 1;   // speed and tone; 2 plays twice as fast. Below 0 counts as 0.
  // Switching loop off lets the current pass finish.
  bool loop = false;
  bool mute = false;  // silences without stopping: muted voices keep their place

  // Starts `clip` from the beginning, or resumes when paused. A disabled source plays nothing
  // (logged).
  void Play();
  // Stops the clip and every one-shot of the source.
  void Stop();
  // Holds the clip and the one-shots where they are; Play or UnPause continues.
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever the source plays, at volume × volumeScale. It follows the
  // source's volume, pitch, mute, pause and Stop, but not its clip or loop.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

  // The clip or a one-shot is sounding (paused counts as not).
  bool isPlaying() const;
  // Seconds into the clip; 0 when it does not play.
  float time() const;
  // Moves the playing (or paused) clip to `seconds`, clamped to the clip (wrapped when looping).
  void SetTime(float seconds);

  // Appends the voices sounding at real time `now`.
  void CollectVoices(std::vector<AudioVoice>& out, double now) const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A voice's position is anchored at the source's last sync (a step, or a call that changes
  // playback) and runs on from there, so every reader sees the same position at the same moment,
  // whatever order the frame runs in. Changes of pitch and loop are taken over at the next sync
  // as if made right after the last one: a change between two frames is exact, one made during a
  // frame before the source's step counts from the frame before.
  struct Playback {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1;
    float pitch = 1;    // the source's pitch as of the last sync
    bool loop = false;  // the source's loop as of the last sync; one-shots never loop
    bool paused = false;
    double anchorPosition = 0;  // seconds into the clip at anchorTime (wrapped at each sync)
    double anchorTime = 0;

    double PositionAt(double now) const { return paused ? anchorPosition : anchorPosition + (now - anchorTime) * pitch; }
    bool EndedAt(double now) const;
    double WrappedAt(double now) const;
    void Reanchor(double now) {
      anchorPosition = WrappedAt(now);
      anchorTime = now;
    }
  };
  // Copies empty: a cloned source starts silent, with the original's settings only.
  struct Voices {
    std::optional<Playback> main;
    std::vector<Playback> oneShots;
    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) = delete;
  };

  // The clip's voice, unless it ended or the clip was replaced.
  const Playback* LiveMain(double now) const;
  // Takes over changes of clip, pitch and loop, drops what ended and anchors the rest at `now`.
  void Sync(double now);
  float EffectiveVolume(float volumeScale) const;
  void Announce(const Playback& p, PlayKind kind) const;
  bool Refused(const char* what) const;

  Voices voices_;
};
