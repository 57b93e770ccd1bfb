// Effects through the mixing window, the music fade, and the stored sound settings.
#include "ui/AudioAssistant.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"

namespace {
constexpr float kFadeTime = 0.3f;
const std::string effectsMuteKey = "EffectsMute";
const std::string musicVolumeKey = "MusicVolume";
const std::string effectsVolumeKey = "EffectsVolume";
constexpr int fullVolume = 100;  // percent

// A stored volume: absent is full; a value out of range (a damaged store) is brought into it.
float ReadVolume(const std::string& key) {
  return static_cast<float>(std::clamp(KeyValueStore::GetInt(key, fullVolume), 0, fullVolume)) / fullVolume;
}
// Stores `volume` (0 to 1) as whole percent and returns the volume that now holds.
float WriteVolume(const std::string& key, float volume) {
  const int percent = std::isnan(volume) ? fullVolume : static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * fullVolume));
  KeyValueStore::SetInt(key, percent);
  KeyValueStore::Save();
  return static_cast<float>(percent) / fullVolume;
}

// The constant exists for its initialiser, which registers the hook at program start. Static
// members outlive a scene, so they have to be reset by hand.
const bool resetHooked = Scene::AddResetHook([] {
  AudioAssistant::main = nullptr;
  AudioAssistant::mixBuffer.clear();
  AudioAssistant::mixBufferClearDelay = 0.05f;
});
}  // namespace

void AudioAssistant::Awake() {
  main = this;
  std::vector<AudioSource*> sources = gameObject()->GetComponents<AudioSource>();
  music = sources.size() > 0 ? sources[0] : nullptr;
  sfx = sources.size() > 1 ? sources[1] : nullptr;
  StartRoutine(MixBufferRoutine());
  mute = KeyValueStore::GetInt("Mute") == 1;
  effectsMute = KeyValueStore::GetInt(effectsMuteKey) == 1;
  musicVolume = ReadVolume(musicVolumeKey);
  effectsVolume = ReadVolume(effectsVolumeKey);
}

void AudioAssistant::OnDestroy() {
  // The check keeps a dying instance from clearing main after another one has taken it over.
  if (main == this) main = nullptr;
}

Routine AudioAssistant::MixBufferRoutine() {
  float time = 0;
  while (true) {
    if (time >= mixBufferClearDelay) {
      mixBuffer.clear();
      time = 0;
    }
    time += Time::unscaledDeltaTime;
    co_await NextFrame{};
  }
}

void AudioAssistant::Shot(const std::string& name) {
  if (!main) return;
  Sound* sound = main->GetSoundByName(name);
  if (!sound) return;
  if (std::find(mixBuffer.begin(), mixBuffer.end(), name) != mixBuffer.end()) return;
  if (sound->clips.empty()) return;
  mixBuffer.push_back(name);
  // Drawn for climbing sounds too, so the shared generator advances the same way whichever
  // sounds are authored to climb.
  int index = Random::Range(0, static_cast<int>(sound->clips.size()));
  if (sound->climb) index = main->ClimbStep(*sound);
  const std::shared_ptr<AudioClip>& clip = sound->clips[static_cast<size_t>(index)];
  // Drawn above even when the effects are off, so sound on or off plays the same game.
  if (AudioSource* effects = main->sfx.Get(); clip && effects && !main->effectsMute)
    effects->PlayOneShot(clip, main->effectsVolume);
  if (!main->climbRestart.empty() && name == main->climbRestart)
    for (Sound& s : main->sounds) s.step = 0;
}

// Three clips played in quick succession give 0, 1, 2, 2; a gap longer than climbPause starts
// again at 0. The sound must have at least one clip, which Shot checks beforehand.
int AudioAssistant::ClimbStep(Sound& sound) {
  const double now = Time::unscaledTime;
  if (now - sound.lastPlayed > climbPause) sound.step = 0;
  const int top = static_cast<int>(sound.clips.size()) - 1;
  const int index = std::clamp(sound.step, 0, top);
  sound.step = std::min(index + 1, top);
  sound.lastPlayed = now;
  return index;
}

// An empty name fades the music out but leaves currentTrack alone, so unmuting can bring the same
// track back.
void AudioAssistant::PlayMusic(const std::string& trackName) {
  if (!trackName.empty()) currentTrack = trackName;
  std::shared_ptr<AudioClip> clip;
  for (const MusicTrack& t : tracks)
    if (t.name == trackName) clip = t.track;
  StartRoutine(CrossFade(std::move(clip)));
}

// The fades follow one another: the old clip goes down over kFadeTime, then the new one comes up.
// With 0.15 seconds left of the first, volume is half of musicVolume.
Routine AudioAssistant::CrossFade(std::shared_ptr<AudioClip> to) {
  // The source is looked up again after every wait: a fade must not outlive it.
  AudioSource* source = music.Get();
  if (!source) co_return;
  float t = kFadeTime;
  if (source->clip) {
    while (t > 0) {
      source->volume = musicVolume * t / kFadeTime;
      t -= Time::unscaledDeltaTime;
      co_await NextFrame{};
      if (!(source = music.Get())) co_return;
    }
  }
  source->clip = to;
  // The clip is assigned even when muted, but the source is stopped instead of faded in.
  if (!to || mute) {
    source->Stop();
    co_return;
  }
  t = 0;
  if (!source->isPlaying()) source->Play();
  while (t < kFadeTime) {
    source->volume = musicVolume * t / kFadeTime;
    t += Time::unscaledDeltaTime;
    co_await NextFrame{};
    if (!(source = music.Get())) co_return;
  }
  // The loop's last step falls short of full volume, so it is set exactly here.
  source->volume = musicVolume;
}

void AudioAssistant::MuteButton() {
  mute = !mute;
  KeyValueStore::SetInt("Mute", mute ? 1 : 0);
  KeyValueStore::Save();
  // mute must already be flipped here, because CrossFade reads it to decide whether to play.
  PlayMusic(mute ? "" : currentTrack);
}

void AudioAssistant::EffectsMuteButton() {
  effectsMute = !effectsMute;
  KeyValueStore::SetInt(effectsMuteKey, effectsMute ? 1 : 0);
  KeyValueStore::Save();
}

void AudioAssistant::SetMusicVolume(float volume) {
  musicVolume = WriteVolume(musicVolumeKey, volume);
  // At once on the playing track; a fade under way takes it up from its next frame.
  if (AudioSource* source = music.Get(); source && source->isPlaying()) source->volume = musicVolume;
}

void AudioAssistant::SetEffectsVolume(float volume) { effectsVolume = WriteVolume(effectsVolumeKey, volume); }

// The pointer leads into the sounds vector, so ClimbStep's changes persist, but it is valid only
// until that vector is resized.
AudioAssistant::Sound* AudioAssistant::GetSoundByName(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}
