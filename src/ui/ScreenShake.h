// A short, subtle shake of the main camera while an effect that carries it is young. Several at once add
// up; the camera is back exactly where it was once they are over, and a camera moved by something else
// meanwhile (a camera flight) keeps that move.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ScreenShake : public Component {
 public:
  float amplitude = 0.04f;  // world units at the start, easing out to nothing
  float duration = 0.2f;    // seconds of game time

  void Awake() override;
  void Update() override;
  // After the frame's routines, so a camera flight's move of this frame is seen before the shake is added.
  void LateUpdate() override;
  void OnDestroy() override;

  Vector3 Offset() const;

 private:
  float age_ = 0;
  float phase_ = 0;
};
