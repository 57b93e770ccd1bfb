// Showing, hiding and the real-time stepping of a panel's clip.
#include "ui/CPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
const bool resetHooked = Scene::AddResetHook([] { CPanel::uiAnimation = 0; });
}  // namespace

void CPanel::isPlaying(bool value) {
  if (value == _isPlaying) return;
  _isPlaying = value;
  uiAnimation += value ? 1 : -1;
}

void CPanel::Awake() { anim = GetComponent<Animation>(); }

AnimationState* CPanel::ClipState(const std::string& name) {
  if (!anim) anim = GetComponent<Animation>();  // the player may have been added after the panel
  Animation* player = anim.Get();
  return player ? player->GetState(name) : nullptr;
}

void CPanel::SetVisible(bool visible, bool immediate) {
  GameObject* go = gameObject();
  // A panel playing its hide clip is on its way out: showing it again must not be lost.
  if (visible == (go->activeSelf() && !hiding_)) return;
  EndClip();
  if (visible) {
    go->SetActive(true);
    if (HasClip(show)) PlayClip(show, immediate);
    return;
  }
  if (!HasClip(hide)) {
    go->SetActive(false);
    return;
  }
  hiding_ = true;
  PlayClip(hide, immediate);
}

void CPanel::PlayClip(const std::string& name, bool immediate) {
  currentClip = name;
  AnimationState* state = ClipState(name);
  state->SetTime(0);
  // Only a live panel is stepped each frame; any other goes to its end state now, uncounted.
  if (!isActiveAndEnabled()) {
    Finish();
    return;
  }
  Step(0);  // counted from this call on
  // Immediate: in the end pose now; the next step ends the clip.
  if (immediate && !currentClip.empty()) Pose(*state, state->length());
}

void CPanel::Update() { Step(std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime)); }

void CPanel::Step(float dt) {
  if (currentClip.empty()) return;
  AnimationState* state = ClipState(currentClip);
  if (!state) {  // the player went away mid-clip: end where the clip would have
    CompleteClip();
    return;
  }
  float time = state->time() + dt;
  Pose(*state, time);
  if (time < state->length())
    isPlaying(true);
  else
    CompleteClip();
}

void CPanel::Pose(AnimationState& state, float time) {
  state.SetTime(time);
  // Sampled here rather than played by the player, so the clip moves in real time and only here.
  // A panel clip plays once whatever its wrap mode: past its length it holds the end pose.
  pose_.Clear();
  pose_.Add(transform(), state.clip(), std::min(time, state.length()), 1);
  pose_.Apply();
}

void CPanel::Finish() {
  if (currentClip.empty()) return;
  AnimationState* state = ClipState(currentClip);
  if (state && !gameObject()->IsDestroyed()) Pose(*state, state->length());
  CompleteClip();
}

void CPanel::CompleteClip() {
  bool wasHiding = hiding_;
  EndClip();
  GameObject* go = gameObject();
  if (wasHiding && go->activeSelf() && !go->IsDestroyed()) go->SetActive(false);
}

void CPanel::EndClip() {
  currentClip.clear();
  hiding_ = false;
  isPlaying(false);
}

// A panel switched off or destroyed mid-clip would otherwise stay counted and block every page
// change for good; it ends its clip instead, a hide clip leaving it hidden.
void CPanel::OnDisable() { Finish(); }

void CPanel::OnDestroy() { EndClip(); }
