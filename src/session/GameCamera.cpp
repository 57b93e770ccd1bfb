// Framing the board and the camera's flights in and out.
#include "session/GameCamera.h"

#include <cmath>

#include "board/FieldAssistant.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ui/UIAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { GameCamera::main = nullptr; });

const Vector3 landscapeFraming{-0.375f, 0, -10};  // the board right of the HUD at the left
const Vector3 portraitFraming{0, -0.034f, -10};   // the board a little above the middle, under the HUD

float ScreenAspect() {
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.f;
}
}  // namespace

void GameCamera::Awake() {
  main = this;
  cam = GetComponent<Camera>();
  UIAssistant::onScreenResize.Subscribe(this, &GameCamera::OnScreenResize);
  OnScreenResize();
}

void GameCamera::OnDestroy() {
  if (main == this) main = nullptr;
}

void GameCamera::OnScreenResize() {
  playingPosition = Screen::isLandscape() ? landscapeFraming : portraitFraming;
  Camera* camera = cam.Get();
  if (!playing || !camera) return;
  float s = GetTargetSize();
  // Without a board there is nothing to fit; a size of 0 would collapse the view.
  if (s <= 0) return;
  camera->orthographicSize = s;
  transform().SetPosition(PlayingPositionFor(s));
}

float GameCamera::GetTargetSize() const {
  const bool landscape = Screen::isLandscape();
  float a = static_cast<float>(FieldAssistant::width()) * (landscape ? 0.6f : 0.37f) / ScreenAspect();
  float b = static_cast<float>(FieldAssistant::height()) * (landscape ? 0.37f : 0.48f);
  return a > b ? a : b;
}

Vector3 GameCamera::PlayingPositionFor(float s) const {
  return {playingPosition.x * s * ScreenAspect(), playingPosition.y * s, playingPosition.z};
}

void GameCamera::ShowField() { StartRoutine(ShowFieldRoutine()); }

void GameCamera::HideField() { StartRoutine(HideFieldRoutine()); }

Routine GameCamera::ShowFieldRoutine() {
  if (playing) co_return;
  playing = true;
  float s = GetTargetSize();
  Vector3 target = PlayingPositionFor(s);
  if (Camera* camera = cam.Get(); camera && s > 0) camera->orthographicSize = s;
  co_await Fly(this, hiddenPosition, target);
}

Routine GameCamera::HideFieldRoutine() {
  if (!playing) co_return;
  playing = false;
  co_await Fly(this, transform().position(), hiddenPosition);
}

Routine GameCamera::Fly(Ref<GameCamera> self, Vector3 from, Vector3 to) {
  // Slow at both ends, 3.3 per second in the middle: about 0.8 s in all.
  float t = 0;
  while (t < 1) {
    GameCamera* camera = self.Get();
    if (!camera) co_return;
    t += Time::unscaledDeltaTime * (0.5f - std::fabs(0.5f - t) + 0.05f) * 6;
    // Exactly at the end once there, which a lerp at 1 need not give in floats.
    camera->transform().SetPosition(t >= 1 ? to : Vector3::Lerp(from, to, t));
    co_await NextFrame{};
  }
}
