/*
 * Tracks the registered audio sources and passes their sound to the backend's output. Submit has
 * each source append its voices for the current unscaled time to one shared list, then hands that
 * list over. Started forwards single sounds directly.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

float AudioListener::volume = 1;

namespace {
struct ListenerState {
  AudioOutput* output = nullptr;
  std::vector<AudioSource*> sources;
  std::vector<AudioVoice> voices;
  // Never reset: a backend may still hold voices of a torn-down scene and must not mistake a new
  // voice for one of them.
  uint64_t lastVoiceId = 0;
};
ListenerState& St() {
  static ListenerState s;
  return s;
}

[[maybe_unused]] const bool resetRegistered = Scene::AddResetHook([] { AudioListener::volume = 1; });
}  // namespace

void AudioListener::SetOutput(AudioOutput* output) { St().output = output; }
AudioOutput* AudioListener::output() { return St().output; }

// The returned list is reused, so the next call overwrites it.
const std::vector<AudioVoice>& AudioListener::CollectVoices() {
  ListenerState& s = St();
  s.voices.clear();
  for (AudioSource* source : s.sources) source->CollectVoices(s.voices, Time::unscaledTime);
  return s.voices;
}

void AudioListener::Submit() {
  // Without an output the voices are not even collected.
  if (AudioOutput* out = St().output) out->Submit(CollectVoices());
}

void AudioListener::Add(AudioSource* source) { St().sources.push_back(source); }

// Fills the gap with the last source, so the order of sources is not kept. An unknown source is
// ignored.
void AudioListener::Remove(AudioSource* source) {
  auto& list = St().sources;
  auto it = std::find(list.begin(), list.end(), source);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

// Increments first, so the first id is 1.
uint64_t AudioListener::NextVoiceId() { return ++St().lastVoiceId; }

void AudioListener::Started(const PlayedSound& sound) {
  if (AudioOutput* out = St().output) out->Started(sound);
}
