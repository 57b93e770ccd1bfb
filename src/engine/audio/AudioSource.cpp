/*
 * Plays a clip and its one-shots by bookkeeping on real time: no samples are touched, and each
 * voice stores only an anchor from which its current position is worked out. The calls that change
 * playback, apart from Stop, first run Sync, which takes over changed fields and moves the anchors
 * to now. The const readers compute from the anchors without moving them, and CollectVoices turns
 * what sounds into AudioVoice entries. Enabling registers the source with AudioListener; disabling
 * silences it and takes it off.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

bool AudioSource::Playback::EndedAt(double now) const {
  double length = clip->length();
  return length <= 0 || (!loop && PositionAt(now) >= length);
}

double AudioSource::Playback::WrappedAt(double now) const {
  double p = PositionAt(now);
  return loop ? std::fmod(p, clip->length()) : p;
}

const AudioSource::Playback* AudioSource::LiveMain(double now) const {
  const auto& m = voices_.main;
  // The clip field is public and may change between syncs, so a replaced voice counts as gone at
  // once, before Sync has reset it.
  if (!m || m->clip != clip || m->EndedAt(now)) return nullptr;
  return &*m;
}

void AudioSource::Sync(double now) {
  auto& main = voices_.main;
  auto& shots = voices_.oneShots;
  if (main && main->clip != clip) main.reset();

  // Every voice is still anchored at the last sync, so a new pitch counts from there.
  float p = std::max(pitch, 0.f);
  // With an anchor at 3 s and 0.5 s gone since, a pitch now set to 2 gives 4 s.
  for (Playback& v : shots) v.pitch = p;
  if (main) {
    main->pitch = p;
    main->loop = loop;
  }

  // Ended voices must go before the rest are anchored: this also drops clips of length 0, for
  // which the fmod in WrappedAt would give NaN.
  if (main && main->EndedAt(now)) main.reset();
  shots.erase(std::remove_if(shots.begin(), shots.end(), [now](const Playback& v) { return v.EndedAt(now); }),
              shots.end());
  if (main) main->Reanchor(now);
  for (Playback& v : shots) v.Reanchor(now);
}

float AudioSource::EffectiveVolume(float volumeScale) const {
  if (mute) return 0;
  // volumeScale has no upper limit: scale 2 on a source at volume 0.4 gives 0.8 before the
  // listener's share.
  return Clamp01(volume) * std::max(volumeScale, 0.f) * Clamp01(AudioListener::volume);
}

void AudioSource::Announce(const Playback& p, PlayKind kind) const {
  AudioListener::Started(PlayedSound{p.clip->name(), gameObject()->name(), kind, EffectiveVolume(p.volumeScale),
                                     Time::unscaledTime, Time::frameCount});
}

bool AudioSource::Refused(const char* what) const {
  if (isActiveAndEnabled()) return false;
  Log::Write(std::string("AudioSource.") + what + " on \"" + gameObject()->name() +
             "\" ignored: the source is disabled or its object inactive");
  return true;
}

void AudioSource::Play() {
  if (Refused("Play")) return;
  double now = Time::unscaledTime;
  Sync(now);
  // Read before UnPause clears the flag. A clip swapped during the pause was already dropped by
  // Sync, so the new one starts; a clip still running is replaced by a new voice from 0.
  bool resumesClip = voices_.main && voices_.main->paused;
  UnPause();  // paused one-shots continue in any case
  if (resumesClip || !clip) return;
  Playback p;
  p.id = AudioListener::NextVoiceId();
  p.clip = clip;
  p.pitch = std::max(pitch, 0.f);
  p.loop = loop;
  p.anchorTime = now;
  voices_.main = p;
  Announce(p, PlayKind::Source);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || Refused("PlayOneShot")) return;
  double now = Time::unscaledTime;
  Sync(now);
  Playback p;
  p.id = AudioListener::NextVoiceId();
  p.clip = std::move(oneShot);
  p.volumeScale = volumeScale;
  p.pitch = std::max(pitch, 0.f);
  p.anchorTime = now;
  voices_.oneShots.push_back(p);
  Announce(voices_.oneShots.back(), PlayKind::OneShot);
}

void AudioSource::Stop() {
  voices_.main.reset();
  voices_.oneShots.clear();
}

void AudioSource::Pause() {
  double now = Time::unscaledTime;
  Sync(now);
  auto hold = [now](Playback& p) {
    if (p.paused) return;
    p.Reanchor(now);
    p.paused = true;
  };
  if (voices_.main) hold(*voices_.main);
  for (Playback& p : voices_.oneShots) hold(p);
}

void AudioSource::UnPause() {
  double now = Time::unscaledTime;
  Sync(now);
  auto resume = [now](Playback& p) {
    if (!p.paused) return;
    // Only the clock side of the anchor moves, so the time spent paused is not counted as played.
    p.anchorTime = now;
    p.paused = false;
  };
  if (voices_.main) resume(*voices_.main);
  for (Playback& p : voices_.oneShots) resume(p);
}

bool AudioSource::isPlaying() const {
  double now = Time::unscaledTime;
  if (const Playback* m = LiveMain(now); m && !m->paused) return true;
  return std::any_of(voices_.oneShots.begin(), voices_.oneShots.end(),
                     [now](const Playback& p) { return !p.paused && !p.EndedAt(now); });
}

float AudioSource::time() const {
  double now = Time::unscaledTime;
  const Playback* m = LiveMain(now);
  return m ? static_cast<float>(m->WrappedAt(now)) : 0.f;
}

void AudioSource::SetTime(float seconds) {
  double now = Time::unscaledTime;
  Sync(now);
  if (!voices_.main) return;
  Playback& m = *voices_.main;
  double length = m.clip->length();
  double t = std::max(static_cast<double>(seconds), 0.0);
  // In a 10 s clip, 23 wraps to 3 when looping; otherwise it stops at 10, which counts as ended.
  m.anchorPosition = m.loop ? std::fmod(t, length) : std::min(t, length);
  m.anchorTime = now;
}

void AudioSource::CollectVoices(std::vector<AudioVoice>& out, double now) const {
  auto add = [&](const Playback& p) {
    if (p.paused || p.EndedAt(now)) return;
    out.push_back(AudioVoice{p.id, p.clip, p.WrappedAt(now), EffectiveVolume(p.volumeScale), p.pitch, p.loop});
  };
  if (const Playback* m = LiveMain(now)) add(*m);
  for (const Playback& p : voices_.oneShots) add(p);
}

void AudioSource::Update() { Sync(Time::unscaledTime); }

void AudioSource::OnEnable() { AudioListener::Add(this); }

void AudioSource::OnDisable() {
  // The voices are dropped, not paused, so enabling the source again does not bring them back.
  Stop();
  AudioListener::Remove(this);
}
