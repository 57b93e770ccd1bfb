// The clip player of a scene object: named clips, play, stop, cross-fade, clip time and
// length, sampling, and clip events sent as messages to the object. Clips advance in game
// time, or in real time for interface panels that must move while the game clock stands.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/PoseBlender.h"
#include "engine/core/Component.h"

class Animation : public Component {
 public:
  // The default clip, played by Play() and, when playAutomatically, at the start step. It
  // joins the player's clips when first played.
  std::shared_ptr<const AnimationClip> clip;
  bool playAutomatically = true;
  bool useUnscaledTime = false;

  // A clip of the same name replaces the old one (and stops it).
  void AddClip(AnimationClip newClip);
  void AddClip(std::shared_ptr<const AnimationClip> newClip);
  const AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // Per-clip playback state, or null for an unknown name.
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;

  // Plays the clip from its start and stops every other. Unknown names do nothing and give false.
  bool Play(std::string_view name);
  bool Play();
  // Stopping rewinds; whatever was last applied stays applied.
  void Stop();
  void Stop(std::string_view name);
  // Fades the clip in (from its start unless it is already playing) while every other playing
  // clip fades out and stops, over fadeLength seconds of this player's time.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  // Playback time (grows past the length while looping) and length; 0 for unknown names.
  float GetTime(std::string_view name) const;
  void SetTime(std::string_view name, float time);
  float GetLength(std::string_view name) const;

  // Applies every playing clip at its current time, now.
  void Sample();

  void Start() override;
  // After the frame's routines have run, so clips override scripted motion of the same property.
  void LateUpdate() override;

 private:
  template <class Self>
  static auto Find(Self& self, std::string_view name) -> decltype(&self.states_[0]);
  AnimationState* Find(std::string_view name) { return Find(*this, name); }
  AnimationState* EnsureDefaultState();
  void Begin(AnimationState& state, float weight);
  void End(AnimationState& state);
  void Advance(AnimationState& state, float dt);
  void FireEvents(size_t index, double from, double to, bool inclusive);
  bool Fire(size_t index, uint64_t revision, const AnimationEvent& e);

  std::vector<AnimationState, PoolAllocator<AnimationState>> states_;
  PoseBlender blender_;
  // Most players of a board stand idle: a step that finds nothing playing lets the frame pass over the
  // player until a clip starts. Not once GetState has handed out a state, which its holder may set
  // playing by hand at any time.
  bool stateHandedOut_ = false;
};
