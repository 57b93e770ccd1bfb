// Framing the board and the camera's flights in and out.
#include "session/GameCamera.h"

#include <algorithm>
#include <cmath>

#include "board/FieldAssistant.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ui/HudLayout.h"
#include "ui/UIAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { GameCamera::main = nullptr; });

constexpr float cellSpacing = 0.7f;
// Around the outer cells, so the tiles' edges and the markers under the board stay in view.
constexpr float boardPadding = 0.35f;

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
  // The board's centre goes to the centre of the space the display leaves: as a share of the screen this
  // does not depend on the board, only on the layout.
  const HudLayout layout = HudLayout::Current();
  const Vector2 centre = layout.board.center();
  const float w = static_cast<float>(std::max(Screen::width, 1)), h = static_cast<float>(std::max(Screen::height, 1));
  playingPosition = {1 - 2 * centre.x / w, 1 - 2 * centre.y / h, -10};
  Camera* camera = cam.Get();
  if (!playing || !camera) return;
  float s = GetTargetSize();
  // Without a board there is nothing to fit; a size of 0 would collapse the view.
  if (s <= 0) return;
  camera->orthographicSize = s;
  transform().SetPosition(PlayingPositionFor(s));
}

float GameCamera::GetTargetSize() const {
  const int columns = FieldAssistant::width(), rows = FieldAssistant::height();
  if (columns <= 0 || rows <= 0 || Screen::height <= 0) return 0;
  const Rect area = HudLayout::Current().board;
  const float boardWidth = static_cast<float>(columns) * cellSpacing + 2 * boardPadding;
  const float boardHeight = static_cast<float>(rows) * cellSpacing + 2 * boardPadding;
  // Pixels per board unit that fit the whole board, padding included, into the free space.
  const float pixels = std::min(area.width / boardWidth, area.height / boardHeight);
  return static_cast<float>(Screen::height) / (2 * pixels);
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
