// Moving about the map with a mouse or fingers, and telling a tap on a level button from a drag.
#include <algorithm>

#include "board/Utils.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "ui/map/LevelMap.h"

namespace {
// Turns mouse or touch input into Move and Zoom calls, and into a tap when a drag was short and
// nearly still. Nativation runs one of two paths per frame; both open with OnBeginDrag, record the
// latest shift in inertion and close with OnEndDrag. That last shift is left in place, and
// LevelMap's Update uses it to glide on after release.
constexpr float tapSeconds = 0.3f;
// On a 1080 by 1920 screen the pointer may stray up to 54 pixels.
constexpr float tapShare = 0.05f;  // of the shorter screen side

Vector2 MousePosition() { return Utils::Vector3to2(Input::mousePosition); }

bool OverInterface() {
  return Input::touchCount > 0 ? EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)
                               : EventSystem::IsPointerOverGameObject();
}
}  // namespace

void LevelMap::Nativation() {
  // Fingers on a desktop's touch screen pinch as on a phone; a drag they began ends when they lift.
  if (Application::isMobilePlatform() || Input::touchCount > 0 || (drag && dragByTouch_))
    MobileNavigation();
  else
    DesktopNatiovation();
}

void LevelMap::DesktopNatiovation() {
  const Vector2 pointer = MousePosition();
  if (Input::GetMouseButtonDown(0)) {
    lastPosition[0] = pointer;
    OnBeginDrag();
  }
  if (drag) {
    // On the release frame this is normally false, so the previous frame's shift survives as the
    // glide.
    if (Input::GetMouseButton(0)) {
      inertion = pointer - lastPosition[0];
      Move(inertion);
      lastPosition[0] = pointer;
    }
    if (Input::GetMouseButtonUp(0)) OnEndDrag();
  }
  // Zoom multiplies by the frame time, so one wheel unit in a 0.02 second frame changes the size
  // by 4 before clamping.
  if (Input::mouseScrollDelta.y != 0 && !OverInterface()) Zoom(Input::mouseScrollDelta.y * 200);
}

void LevelMap::MobileNavigation() {
  if (Input::touchCount == 0) {
    if (drag) OnEndDrag();
    return;
  }
  if (!drag) {
    OnBeginDrag();
    // A start over the interface is refused and tried again next frame while the finger stays
    // down.
    if (!drag) return;
  }
  Vector2 sum;
  for (int i = 0; i < Input::touchCount; i++) {
    const Touch t = Input::GetTouch(i);
    // Only fingers known from the last frame count, so one that has just landed cannot make the
    // map jump. Opposite movements of +10 and -10 cancel, leaving a symmetrical pinch without
    // scrolling.
    if (auto found = touches.find(t.fingerId); found != touches.end()) sum = sum + (t.position - found->second);
  }
  touches.clear();
  for (int i = 0; i < Input::touchCount; i++) {
    const Touch t = Input::GetTouch(i);
    touches[t.fingerId] = t.position;
  }
  const Vector2 average = sum / static_cast<float>(Input::touchCount);
  const Touch first = Input::GetTouch(0);
  // A lifting first finger changes neither the inertia nor lastPosition, which OnEndDrag needs as
  // the release point once no touch is left to ask.
  if (first.phase != TouchPhase::Ended) {
    inertion = average;
    lastPosition[0] = first.position;
    Move(inertion);
  }
  if (Input::touchCount >= 2) {
    const Touch second = Input::GetTouch(1);
    // Zoom follows the relative change: from 200 to 180 pixels at size 5 requests 100 units per
    // second, or 2 in a 0.02 second frame. The check for a positive distance avoids dividing by
    // zero.
    const float before = Vector2::Distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
    const float now = Vector2::Distance(first.position, second.position);
    // Pinching in zooms out.
    if (before != now && before > 0 && mapCamera)
      Zoom((before - now) / before * mapCamera->orthographicSize * 200);
  }
}

void LevelMap::OnBeginDrag() {
  if (OverInterface()) return;
  drag = true;
  dragByTouch_ = Input::touchCount > 0;
  inertion = {};
  const Vector2 at = dragByTouch_ ? Input::GetTouch(0).position : MousePosition();
  clickInfo = {at.x, at.y, static_cast<float>(Time::unscaledTime)};
  touches.clear();
  // Seeding the current positions makes the first shift of a touch drag zero.
  for (int i = 0; i < Input::touchCount; i++) {
    const Touch t = Input::GetTouch(i);
    touches[t.fingerId] = t.position;
  }
}

void LevelMap::OnEndDrag() {
  drag = false;
  // Read before the reset, since the choice of release point below depends on it.
  const bool byTouch = dragByTouch_;
  dragByTouch_ = false;
  if (OverInterface()) return;
  const Vector2 release = byTouch ? lastPosition[0] : MousePosition();
  const float shorter = static_cast<float>(std::max(1, std::min(Screen::width, Screen::height)));
  const bool quick = Time::unscaledTime - clickInfo.z <= tapSeconds;
  const bool still = Vector2::Distance(release, {clickInfo.x, clickInfo.y}) / shorter <= tapShare;
  // Both conditions must hold: a long press or a quick flick never reaches a button.
  if (!quick || !still) return;
  const Camera* cam = mapCamera.Get();
  if (!cam) return;
  const Vector3 world = cam->ScreenToWorldPoint({release.x, release.y, 0});
  const Collider2D* hit = Physics2D::OverlapPoint(Utils::Vector3to2(world));
  if (hit && hit->gameObject()->tag == "LevelButton")
    hit->gameObject()->SendMessage("OnClick", SendMessageOptions::DontRequireReceiver);
}
