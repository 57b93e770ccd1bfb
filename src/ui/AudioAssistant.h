// The singleton that plays the game's sound effects and music by name: effects through a mixing
// window so a cascade does not stack one sound on itself, music through a short fade, and the
// player's sound settings kept in the key-value store: the music's mute switch ("Mute"), and beside it
// the effects' switch and a volume for each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioAssistant : public Component {
 public:
  struct MusicTrack {
    std::string name;
    std::shared_ptr<AudioClip> track;
  };

  struct Sound {
    std::string name;
    std::vector<std::shared_ptr<AudioClip>> clips;  // variants
    // The clips are steps of a scale, lowest first: each play takes the next one up and holds at
    // the top, so the matches of one move climb with its cascade. A play of `climbRestart`, or a
    // pause longer than `climbPause`, starts again at the bottom. Otherwise a variant is drawn.
    bool climb = false;

    // Where a climb stands: the clip its next play takes, and when it last played (real time).
    int step = 0;
    double lastPlayed = 0;
  };

  static inline AudioAssistant* main = nullptr;

  Ref<AudioSource> music;  // the object's first audio source
  Ref<AudioSource> sfx;    // its second
  float musicVolume = 1.0f;
  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;
  static inline std::vector<std::string> mixBuffer;  // effects played in the current window
  static inline float mixBufferClearDelay = 0.05f;   // seconds of real time
  bool mute = false;
  bool effectsMute = false;    // "EffectsMute"
  float effectsVolume = 1.0f;  // "EffectsVolume"; musicVolume is kept as "MusicVolume"
  bool quiet_mode = false;
  std::string currentTrack;

  // The effect that marks the start of a move for climbing sounds; empty: only pauses restart.
  std::string climbRestart;
  float climbPause = 1.5f;  // seconds of real time

  void Awake() override;
  void OnDestroy() override;

  // Plays effect `name` once over whatever sounds, unless it already played in this window.
  // Unknown names and sounds without clips do nothing.
  static void Shot(const std::string& name);
  // Fades the music over to the last track of that name (none: fades out and stops). An empty
  // name keeps currentTrack, which is how muting leaves the track to come back to.
  void PlayMusic(const std::string& trackName);
  // Real time, 0.3 s out and 0.3 s in. Fades started before it keep running alongside.
  Routine CrossFade(std::shared_ptr<AudioClip> to);
  void MuteButton();
  // The effects' switch and the two volumes (0 to 1, kept as whole percent); each is written at once.
  void EffectsMuteButton();
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  // The first sound of that exact name, or null.
  Sound* GetSoundByName(const std::string& name);

 private:
  Routine MixBufferRoutine();
  int ClimbStep(Sound& sound);
};
