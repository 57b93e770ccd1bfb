// A panel of the interface: a scene object shown and hidden through an optional clip that runs in
// real time, so panels still move while the game clock stands. The class-level count of running
// clips is what page changes wait on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/PoseBlender.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CPanel : public Component {
 public:
  // Panels whose show or hide clip is running. Invariant: a panel is counted only while it is
  // active and enabled, so the count always comes back to 0.
  static inline int32_t uiAnimation = 0;

  std::string hide;  // clip played when hiding; empty hides at once
  std::string show;  // clip played when showing; empty shows at once
  std::string currentClip;  // empty when idle
  Ref<Animation> anim;

  CPanel() = default;
  // A clone starts idle and uncounted whatever the original was doing.
  CPanel(const CPanel& o) : Component(o), hide(o.hide), show(o.show) {}

  bool isPlaying() const { return _isPlaying; }
  // Only a change of value moves uiAnimation.
  void isPlaying(bool value);

  void SetVisible(bool visible, bool immediate = false);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AnimationState* ClipState(const std::string& name);
  bool HasClip(const std::string& name) { return !name.empty() && ClipState(name); }
  void PlayClip(const std::string& name, bool immediate);
  // Advances the running clip by dt real seconds, samples it, and ends it at its length.
  void Step(float dt);
  void Pose(AnimationState& state, float time);
  // Jumps the running clip to its end pose and ends it.
  void Finish();
  // Ends the running clip as its last step does: a hide clip leaves the panel inactive.
  void CompleteClip();
  // Forgets the running clip, uncounted, leaving the panel as it is.
  void EndClip();

  bool _isPlaying = false;
  bool hiding_ = false;  // the running clip is the hide clip: the panel counts as hidden already
  PoseBlender pose_;
};
