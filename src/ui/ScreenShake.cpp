// The camera shake: one offset per frame from every live shake, applied over the camera's own position.
#include "ui/ScreenShake.h"

#include <cmath>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
// Shared by every shake: the camera is moved once per frame for all of them.
struct CameraShake {
  int live = 0;
  bool applied = false;
  uint64_t frame = UINT64_MAX;
  Vector3 base;  // where the camera is without the shake
  Vector3 left;  // where the shake left it
};
CameraShake state;
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { state = CameraShake{}; });
}  // namespace

void ScreenShake::Awake() {
  state.live++;
  // Shakes started together do not move in step. Not the game's random draws: a shake changes no play.
  phase_ = static_cast<float>(state.live) * 1.7f + static_cast<float>(Time::time);
}

void ScreenShake::Update() { age_ += Time::deltaTime; }

Vector3 ScreenShake::Offset() const {
  if (!(duration > 0) || age_ >= duration) return Vector3::zero();
  float left = 1 - age_ / duration;
  float k = amplitude * left * left;
  float t = static_cast<float>(Time::time) * 60 + phase_;
  return {k * std::sin(t * 1.3f), k * std::cos(t * 1.7f), 0};
}

void ScreenShake::LateUpdate() {
  if (state.frame == Time::frameCount) return;
  state.frame = Time::frameCount;
  Camera* camera = Camera::main();
  if (!camera) return;
  Transform& t = camera->transform();
  Vector3 p = t.position();
  // Still where the shake left it: nothing else moved the camera, so the shake is taken off first.
  state.base = state.applied && p == state.left ? state.base : p;
  Vector3 offset;
  static std::vector<ScreenShake*> shakes;  // kept: asked every frame of a shake
  Scene::FindObjectsOfType(shakes);
  for (ScreenShake* shake : shakes) offset += shake->Offset();
  state.left = state.base + offset;
  t.SetPosition(state.left);
  state.applied = true;
}

void ScreenShake::OnDestroy() {
  if (--state.live > 0) return;
  state.live = 0;
  Camera* camera = Camera::main();
  if (state.applied && camera && camera->transform().position() == state.left)
    camera->transform().SetPosition(state.base);
  state.applied = false;
}
