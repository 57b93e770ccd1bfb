// Gesture recognition on the board and the hit test from a pointer to its slot.
#include "session/ControlAssistant.h"

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/SlotForChip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/EventSystem.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] {
  ControlAssistant::main = nullptr;
  ControlAssistant::swap = [](Chip*, Side) {};
});

constexpr float dragShare = 0.05f;  // of the screen height, in pixels, before a drag counts

Vector2 Direction(Side side) {
  return {static_cast<float>(Utils::SideOffsetX(side)), static_cast<float>(Utils::SideOffsetY(side))};
}

// At most 45 degrees between `d` and the unit vector `dir`: cos >= 1/sqrt(2), squared to stay exact, so a
// drag exactly on a diagonal is within reach of both its sides.
bool WithinHalfRightAngle(Vector2 d, Vector2 dir) {
  double dot = static_cast<double>(d.x) * dir.x + static_cast<double>(d.y) * dir.y;
  double square = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
  return dot >= 0 && 2 * dot * dot >= square;
}
}  // namespace

void ControlAssistant::Awake() {
  main = this;
  isMobilePlatform = Application::isMobilePlatform();
  Screen::sleepTimeout = SleepTimeout::NeverSleep;
  swap = &Chip::Swap;
}

void ControlAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

void ControlAssistant::Update() {
  if (Time::timeScale == 0) return;
  if (isMobilePlatform)
    MobileUpdate();
  else
    DecktopUpdate();
}

void ControlAssistant::MobileUpdate() {
  if (Input::touchCount == 0) return;
  Touch touch = Input::GetTouch(0);
  if (touch.phase == TouchPhase::Began) Press(touch.position);
  Drag(touch.position);
  if (touch.phase == TouchPhase::Ended) Release();
}

void ControlAssistant::DecktopUpdate() {
  Vector2 pointer = Input::mousePosition;
  if (Input::GetMouseButtonDown(0)) Press(pointer);
  if (Input::GetMouseButton(0)) Drag(pointer);
  if (Input::GetMouseButtonUp(0)) Release();
}

void ControlAssistant::Press(Vector2 point) {
  // Every press starts a new gesture, so a slot pressed earlier is never swapped from a press elsewhere.
  pressedSlot = {};
  Chip* selected = selectedChip.Get();
  if (selected && !selected->parentSlot) selected = nullptr;  // taken off the board meanwhile
  if (EventSystem::IsPointerOverGameObject(-1) || EventSystem::IsPointerOverGameObject(0)) {
    Deselect();
    return;
  }
  Slot* slot = SlotAt(point);
  if (slot && SwapWithSelected(slot)) return;
  // Another chip may still be dragged or tapped; a press off the board lets the selection go.
  if (!slot || !selected || slot->GetChip() != selected) Deselect();
  if (slot) {
    pressedSlot = slot;
    pressPoint = point;
  }
}

void ControlAssistant::Release() {
  Slot* slot = pressedSlot.Get();
  pressedSlot = {};
  if (!slot) return;
  Chip* chip = slot->GetChip();
  // A second tap on the selected chip lets it go.
  if (!chip || chip == selectedChip.Get())
    Deselect();
  else
    Select(chip);
}

bool ControlAssistant::SwapWithSelected(Slot* slot) {
  Chip* selected = selectedChip.Get();
  SlotForChip* holder = selected ? selected->parentSlot.Get() : nullptr;
  Slot* from = holder ? holder->slot : nullptr;
  if (!from || from == slot) return false;
  for (Side side : Utils::straightSides)
    if ((*from)[side] == slot) {
      Deselect();
      const SwapAction action = swap;  // the same hook a drag calls, so boosters and tests see one path
      action(selected, side);
      return true;
    }
  return false;
}

void ControlAssistant::Select(Chip* chip) {
  Deselect();
  selectedChip = chip;
  if (!ContentAssistant::main || !ContentAssistant::main->HasItem("SelectionRing")) return;
  // Over the chip and moving with it.
  if (GameObject* ring = ContentAssistant::main->GetItem("SelectionRing", chip->transform().position())) {
    ring->transform.SetParent(&chip->transform(), true);
    selectionRing = ring;
  }
}

void ControlAssistant::Deselect() {
  if (GameObject* ring = selectionRing.Get()) GameObject::Destroy(ring);
  selectionRing = {};
  selectedChip = {};
}

void ControlAssistant::Drag(Vector2 point) {
  Slot* slot = pressedSlot.Get();
  if (!slot) return;
  Vector2 d = point - pressPoint;
  if (!(d.magnitude() > dragShare * static_cast<float>(Screen::height))) return;
  // A copy: a handler may put another one in its place while it runs. On a diagonal both sides are asked;
  // the second call finds the first swap running and is refused.
  const SwapAction action = swap;
  Deselect();
  for (Side side : Utils::straightSides)
    if (WithinHalfRightAngle(d, Direction(side)))
      if (Chip* chip = slot->GetChip()) action(chip, side);
  pressedSlot = {};
}

Slot* ControlAssistant::GetSlotFromTouch() {
  if (isMobilePlatform) {
    if (Input::touchCount == 0) return nullptr;
    return SlotAt(Input::GetTouch(0).position);
  }
  return SlotAt(Input::mousePosition);
}

Slot* ControlAssistant::SlotAt(Vector2 point) {
  Camera* camera = controlCamera ? controlCamera.Get() : Camera::main();
  if (!camera) return nullptr;
  Vector3 world = camera->ScreenPointToRay(Vector3(point.x, point.y, 0)).origin;
  Collider2D* collider = Physics2D::OverlapPoint(world);
  hit = collider;
  return collider ? collider->GetComponent<Slot>() : nullptr;
}
