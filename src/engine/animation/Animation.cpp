// Playback, cross-fades and events of the clip player.
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// A stalled frame on a short looping clip fires the events of at most this many cycles, so a
// hitch does not replay a burst of sounds.
constexpr double maxCyclesPerStep = 4;
}  // namespace

// Plays named clips on one object by advancing their states once per frame. Play, CrossFade and
// Stop only change the states; LateUpdate then moves times and weights, applies the pose, sends
// the events passed and ends finished Once clips, in that order. Event handlers may call back into
// the player in the middle of that loop, so each state carries a revision that grows on every
// start, end or replacement, and the loop compares it before writing to the state again. While
// nothing plays, the update can be put to sleep, and Begin wakes it.
void Animation::AddClip(AnimationClip newClip) { AddClip(std::make_shared<const AnimationClip>(std::move(newClip))); }

void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip) {
  if (!newClip) return;
  if (AnimationState* old = Find(newClip->name)) {
    // Read before the assignment below overwrites the state. Replacing in place also keeps the
    // state's index, which the event loop relies on.
    uint64_t revision = old->revision_ + 1;  // events under way on the old clip must notice
    *old = AnimationState(std::move(newClip));
    old->revision_ = revision;
    return;
  }
  states_.emplace_back(std::move(newClip));
}

// Written once for const and mutable callers: the pointer returned follows the constness of Self.
// Null when no state has the name.
template <class Self>
auto Animation::Find(Self& self, std::string_view name) -> decltype(&self.states_[0]) {
  for (auto& s : self.states_)
    if (s.name() == name) return &s;
  return nullptr;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s ? &s->clip() : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
  AnimationState* s = Find(name);
  // The caller can now enable the state directly, without Begin to wake the update, so from here
  // on LateUpdate must keep running. Internal code uses Find to avoid this cost.
  if (s && !stateHandedOut_) {
    stateHandedOut_ = true;
    SetLateUpdateIdle(false);
  }
  return s;
}

const AnimationState* Animation::GetState(std::string_view name) const { return Find(*this, name); }

AnimationState* Animation::EnsureDefaultState() {
  if (!clip) return nullptr;
  AnimationState* s = Find(clip->name);
  // Compares the clip itself as well as its name, so assigning a different clip under the same
  // name replaces the old state.
  if (!s || s->clip_ != clip) {
    AddClip(clip);
    s = Find(clip->name);
  }
  return s;
}

void Animation::Begin(AnimationState& state, float weight) {
  SetLateUpdateIdle(false);
  state.enabled = true;
  state.time_ = state.eventsFrom_ = 0;
  // Lets an event at time 0 fire, which the normal span, open at its start, would leave out.
  state.eventsInclusive_ = true;
  state.weight = weight;
  state.targetWeight_ = 1;
  state.fadeSpeed_ = 0;
  // Advance adds no time during this frame, so the first pose shown is the one at time 0.
  state.startFrame_ = Time::frameCount;
  ++state.revision_;
}

void Animation::End(AnimationState& state) {
  state.enabled = false;
  state.time_ = state.eventsFrom_ = 0;
  state.eventsInclusive_ = true;
  // Full weight is restored so that a state faded to 0 is visible if it is enabled again directly.
  // No pose is applied here, so the object stays as last sampled.
  state.weight = state.targetWeight_ = 1;
  state.fadeSpeed_ = 0;
  ++state.revision_;
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name);
  if (!target) return false;
  // The target is left out because Begin resets it anyway, which also restarts a clip that is
  // already playing.
  for (AnimationState& s : states_)
    if (&s != target && s.enabled) End(s);
  Begin(*target, 1);
  return true;
}

bool Animation::Play() {
  AnimationState* s = EnsureDefaultState();
  return s && Play(s->name());
}

void Animation::Stop() {
  for (AnimationState& s : states_) End(s);
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = Find(name)) End(*s);
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = Find(name);
  if (!target) return false;
  if (fadeLength <= 0) return Play(name);
  // A target already playing keeps its time and weight, and only fades up from there.
  if (!target->enabled) Begin(*target, 0);
  target->targetWeight_ = 1;
  // Speed is weight per second, so all fades finish together: from weight 0.25 over 0.5 s it is
  // 0.75 / 0.5 = 1.5.
  target->fadeSpeed_ = std::max(1 - target->weight, 0.f) / fadeLength;
  for (AnimationState& s : states_) {
    if (&s == target || !s.enabled) continue;
    // At weight 0 the fade speed would be 0, which Advance takes as no fade, and the state would
    // stay enabled without being seen.
    if (s.weight <= 0) {
      End(s);
      continue;
    }
    s.targetWeight_ = 0;
    s.fadeSpeed_ = s.weight / fadeLength;
  }
  return true;
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

float Animation::GetTime(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s ? s->time() : 0;
}

void Animation::SetTime(std::string_view name, float time) {
  if (AnimationState* s = Find(name)) s->SetTime(time);
}

float Animation::GetLength(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s ? s->length() : 0;
}

void Animation::Sample() {
  if (!gameObject()) return;
  // Almost always one clip plays alone (every score bubble, every chip's pop): nothing to blend.
  const AnimationState* alone = nullptr;
  int playing = 0;
  for (const AnimationState& s : states_)
    if (s.enabled && s.weight > 0) {
      alone = &s;
      ++playing;
    }
  // When ApplyAlone returns false, the general blend below does the work.
  if (playing == 1 && PoseBlender::ApplyAlone(transform(), alone->clip(), alone->wrappedTime(), alone->weight)) return;
  blender_.Clear();
  for (const AnimationState& s : states_)
    if (s.enabled && s.weight > 0) blender_.Add(transform(), s.clip(), s.wrappedTime(), s.weight);
  blender_.Apply();
}

void Animation::Start() {
  if (playAutomatically && clip) Play();
}

void Animation::Advance(AnimationState& state, float dt) {
  if (state.fadeSpeed_ > 0) {
    state.weight = Mathf::MoveTowards(state.weight, state.targetWeight_, state.fadeSpeed_ * dt);
    if (state.weight == state.targetWeight_) {
      state.fadeSpeed_ = 0;
      // A finished fade-out ends the state before its time moves, so it sends no events for this
      // step.
      if (state.targetWeight_ <= 0) {
        End(state);
        return;
      }
    }
  }
  // Negative speeds count as 0: this step never runs time backwards, and the event spans depend on
  // that.
  if (state.startFrame_ != Time::frameCount) state.time_ += static_cast<double>(dt) * std::max(state.speed, 0.f);
}

void Animation::LateUpdate() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  bool any = false;
  for (AnimationState& s : states_)
    if (s.enabled) {
      Advance(s, dt);
      any = true;
    }
  if (!any) {
    // Once a state has been handed out this stays awake, since the state may be enabled without
    // Begin.
    if (!stateHandedOut_) SetLateUpdateIdle(true);
    return;
  }
  Sample();
  // Goes by index and rereads the size because a handler may add clips. A clip that a handler
  // starts at a later index sends its time 0 events in this same pass; one at an earlier index
  // sends them next frame.
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = states_[i];
    if (!s.enabled) continue;
    uint64_t revision = s.revision_;
    FireEvents(i, s.eventsFrom_, s.time_, s.eventsInclusive_);
    // A handler may have restarted, stopped or replaced the clip; that set its own event start.
    if (i < states_.size() && states_[i].revision_ == revision) {
      states_[i].eventsFrom_ = states_[i].time_;
      states_[i].eventsInclusive_ = false;
    }
  }
  // Once ends after its last pose was applied and its end events were sent.
  for (AnimationState& s : states_)
    if (s.enabled && s.wrapMode == WrapMode::Once && s.time_ >= s.length()) End(s);
}

bool Animation::Fire(size_t index, uint64_t revision, const AnimationEvent& e) {
  gameObject()->SendMessage(e.message, e.parameter, SendMessageOptions::DontRequireReceiver);
  // False tells FireEvents to drop the remaining events, because the handler stopped, restarted or
  // replaced the clip.
  return index < states_.size() && states_[index].revision_ == revision && states_[index].enabled;
}

// Occurrences of the clip's events in the playback span (from, to], or [from, to] right after a
// restart or jump. Looping clips repeat their events every cycle; ping-pong ones also on the way
// back, turning points counted once.
void Animation::FireEvents(size_t index, double from, double to, bool inclusive) {
  const AnimationState& state = states_[index];
  if (state.clip_->events().empty()) return;  // most clips have none: spared the count on the shared clip
  std::shared_ptr<const AnimationClip> keep = state.clip_;  // a handler may replace the clip
  const std::vector<AnimationEvent>& events = keep->events();
  // Copied before the first message, like the values below, because a handler may change or move
  // the state.
  const uint64_t revision = state.revision_;
  const WrapMode mode = state.wrapMode;
  const double length = state.length();
  // Open at the start and closed at the end, so an event on the border of two steps fires once.
  auto inSpan = [&](double u, double end) { return (u > from || (inclusive && u == from)) && u <= end; };

  if (length <= 0 || mode == WrapMode::Once || mode == WrapMode::ClampForever) {
    // With length 1, a step from 0.9 to 1.3 is cut at 1 and fires an event at 1. The next step
    // starts at 1.3, beyond the cut, so a clamped clip does not repeat it.
    double end = std::min(to, std::max(length, 0.0));
    for (const AnimationEvent& e : events)
      if (inSpan(e.time, end) && !Fire(index, revision, e)) return;
    return;
  }
  const bool pingPong = mode == WrapMode::PingPong;
  const double period = pingPong ? 2 * length : length;
  const double last = std::floor(to / period);
  // With period 0.5 and a step from 0.4 to 3.2, last is 6 and k starts at 3, so cycles 0 to 2 are
  // skipped.
  for (double k = std::max(std::floor(from / period), last - maxCyclesPerStep + 1); k <= last; ++k) {
    const double base = k * period;
    for (const AnimationEvent& e : events)
      if (e.time >= 0 && e.time <= length && inSpan(base + e.time, to) && !Fire(index, revision, e)) return;
    if (!pingPong) continue;
    // The way back mirrors the times: with length 1, an event at 0.25 fires again at 2 - 0.25 =
    // 1.75. The strict bounds leave out the turning points, and the reverse walk keeps
    // time-ordered events in order.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->time > 0 && it->time < length && inSpan(base + period - it->time, to) && !Fire(index, revision, *it))
        return;
  }
}
