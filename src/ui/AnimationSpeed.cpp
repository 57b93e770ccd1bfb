// A clip's speed and offset, and its real-time stepping.
#include "ui/AnimationSpeed.h"

#include "engine/core/Time.h"

void AnimationSpeed::Start() {
  Animation* player = GetComponent<Animation>();
  anim = player;
  if (!player || !player->clip) return;
  state = player->clip->name;
  if (!player->IsPlaying(state)) player->Play(state);
  if (AnimationState* s = player->GetState(state)) {
    s->speed = speed;
    s->SetTime(offset * s->length());
  }
}

void AnimationSpeed::Update() {
  Animation* player = anim.Get();
  if (!realTimeScale || !player) return;
  // The player itself stays off, so only the real clock moves the clip (and `speed` does not apply).
  player->SetEnabled(true);
  player->SetTime(state, player->GetTime(state) + Time::unscaledDeltaTime);
  player->Sample();
  player->SetEnabled(false);
}
