// Playback state of a clip.
#include "engine/animation/AnimationState.h"

// wrapMode is declared before clip_, so it is read before the pointer moves. The clip must not be
// null.
AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode), clip_(std::move(clip)) {}

void AnimationState::SetTime(float time) {
  time_ = time;
  eventsFrom_ = time;
  eventsInclusive_ = true;
  ++revision_;
}
