// The playback state of one clip on one animation player: time, speed, weight, wrap mode.
// Clips are shared between players; states are per player.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const AnimationClip> clip);

  // Playing: the player advances and samples it. Setting it by hand plays without restarting.
  bool enabled = false;
  float weight = 1;  // blend weight against other playing states
  // Playback rate; reverse playback is not supported, a negative speed holds the clip still.
  float speed = 1;
  WrapMode wrapMode;  // starts as the clip's

  const AnimationClip& clip() const { return *clip_; }
  const std::string& name() const { return clip_->name; }
  float length() const { return clip_->length; }

  // Playback time: keeps growing while a looping clip repeats.
  float time() const { return static_cast<float>(time_); }
  // Jumps without firing the events in between; events at the new time fire on the next step.
  void SetTime(float time);
  float normalizedTime() const { return length() > 0 ? time() / length() : 0; }
  // The clip time sampled now.
  float wrappedTime() const { return AnimationClip::WrapTime(time_, length(), wrapMode); }

 private:
  friend class Animation;

  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;
  double eventsFrom_ = 0;        // events after this time (or at it, when inclusive) fire next
  bool eventsInclusive_ = true;  // set by a restart or a jump, so a key at the new time fires
  float targetWeight_ = 1;
  float fadeSpeed_ = 0;           // weight per second towards targetWeight_; 0 when not fading
  uint64_t startFrame_ = ~0ull;   // time counts from the frame after the one it started in
  uint64_t revision_ = 0;         // changes on every restart, stop or jump
};
