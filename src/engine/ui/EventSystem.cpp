/*
 * Keeps one record per pointer across frames and takes it through press, drag and release. Process
 * matches the frame's touches and the mouse to records, hit-tests them in a single UI walk, and
 * only then dispatches by touch phase or mouse button. A press remembers the control it landed on:
 * a slider gets positions straight away, while a button is clicked only if the release finds it
 * again without a drag. IsPointerOverGameObject reads what the latest Process stored.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTraversal.h"

namespace {
constexpr int kMouseId = -1;
constexpr int kPointers = Input::maxTouches + 1;  // every finger and the mouse

struct Pointer {
  int id = 0;
  bool inUse = false;
  bool seen = false;  // present this frame
  bool over = false;
  Vector2 position;
  Ref<GameObject> hit;
  bool pressed = false;
  bool dragged = false;  // went beyond the drag threshold since the press
  Vector2 pressPosition;
  Ref<Button> button;
  Ref<Slider> slider;
};

struct EventState {
  Pointer pointers[kPointers];  // [0] is the mouse, always in use
  EventState() {
    pointers[0].id = kMouseId;
    pointers[0].inUse = true;
  }
};
EventState& St() {
  static EventState s;
  return s;
}
[[maybe_unused]] const bool resetRegistered = Scene::AddResetHook(&EventSystem::Reset);

Pointer* FindFinger(int id) {
  for (int i = 1; i < kPointers; ++i)
    if (St().pointers[i].inUse && St().pointers[i].id == id) return &St().pointers[i];
  return nullptr;
}

// Returns the finger's existing record, or clears a free slot so nothing from an earlier finger
// carries over. Null when every finger slot is taken; Process then skips that touch.
Pointer* Acquire(int id) {
  if (Pointer* p = FindFinger(id)) return p;
  for (int i = 1; i < kPointers; ++i) {  // slot 0 stays the mouse's
    Pointer& p = St().pointers[i];
    if (!p.inUse) {
      p = Pointer{};
      p.id = id;
      p.inUse = true;
      return &p;
    }
  }
  return nullptr;
}

bool Catches(const Graphic* g, const UiNode& node) {
  return g && g->isActiveAndEnabled() && g->raycastTarget && node.group.blocksRaycasts;
}

// One walk for all pointers: a later element is drawn on top, so the last hit wins.
void RaycastAll(const Vector2* points, GameObject** hits, int n) {
  std::fill(hits, hits + n, nullptr);
  if (n == 0) return;
  UiTraversal::Walk([&](const UiNode& node) {
    bool catches = false;
    for (const auto& c : node.object->components())
      if (Catches(dynamic_cast<const Graphic*>(c.get()), node)) catches = true;
    Affine2 inverse;
    if (!catches || !node.toScreen.Inverse(inverse)) return;
    for (int i = 0; i < n; ++i)
      if (node.rect.Contains(inverse.Apply(points[i]))) hits[i] = node.object;
  });
}

// The control a press on `hit` goes to: the nearest enabled Button or Slider at or above it.
void FindControl(GameObject* hit, Button*& button, Slider*& slider) {
  button = nullptr;
  slider = nullptr;
  for (Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      // Disabled controls are passed over, but a non-interactable one still ends the climb, so a
      // press on a locked button does not reach an outer control. A failed cast leaves null, so at
      // most one output is set.
      if (!c->isActiveAndEnabled()) continue;
      if ((button = dynamic_cast<Button*>(c.get()))) return;
      if ((slider = dynamic_cast<Slider*>(c.get()))) return;
    }
  }
}

void Press(Pointer& p) {
  Button* button;
  Slider* slider;
  FindControl(p.hit.Get(), button, slider);
  p.pressed = true;
  p.dragged = false;
  p.pressPosition = p.position;
  p.button = button;
  p.slider = nullptr;
  if (slider && slider->IsInteractable()) {
    p.slider = slider;
    slider->PointerDown(p.position);
  }
}

void Drag(Pointer& p) {
  if (!p.pressed) return;
  // With the default threshold on a 540 by 960 screen the limit is 0.05 * 540 = 27 pixels from the
  // press point. Passing it rules out the click but not the slider, which keeps following the
  // pointer.
  float limit = EventSystem::dragThreshold * static_cast<float>(std::min(Screen::width, Screen::height));
  if (Vector2::Distance(p.position, p.pressPosition) > limit) p.dragged = true;
  if (Slider* s = p.slider.Get(); s && s->isActiveAndEnabled() && s->IsInteractable()) s->PointerDrag(p.position);
}

// The press is cleared before Click runs any handler. The button must be found again under the
// release point, so sliding off it and letting go does nothing.
void Release(Pointer& p) {
  if (!p.pressed) return;
  p.pressed = false;
  Button* pressed = p.button.Get();
  p.button = nullptr;
  p.slider = nullptr;
  if (!pressed || p.dragged) return;
  Button* button;
  Slider* slider;
  FindControl(p.hit.Get(), button, slider);
  if (button == pressed) button->Click();
}

void Cancel(Pointer& p) {
  p.pressed = false;
  p.button = nullptr;
  p.slider = nullptr;
}
}  // namespace

void EventSystem::Process() {
  EventState& s = St();
  for (Pointer& p : s.pointers) p.seen = false;
  Vector2 points[kPointers];
  GameObject* hits[kPointers];
  Pointer* pointers[kPointers];
  TouchPhase phases[kPointers];
  int n = 0;
  for (int i = 0; i < Input::touchCount; ++i) {
    Touch t = Input::GetTouch(i);
    Pointer* p = Acquire(t.fingerId);
    if (!p) continue;
    // An ended touch still counts as seen in this frame, so its record answers queries until a
    // later Process finds it missing and frees it.
    p->seen = true;
    p->position = t.position;
    phases[n] = t.phase;
    pointers[n] = p;
    points[n++] = t.position;
  }
  int fingers = n;
  Pointer& mouse = s.pointers[0];
  if (Input::mousePresent) {
    mouse.seen = true;
    mouse.position = Input::mousePosition;
    pointers[n] = &mouse;
    points[n++] = mouse.position;
  }
  // A finger that vanished without ending (the input was reset) takes its press with it.
  for (int i = 1; i < kPointers; ++i)
    if (s.pointers[i].inUse && !s.pointers[i].seen) s.pointers[i] = Pointer{};

  // All hits are settled before any event goes out, so a click handler that moves UI elements does
  // not change which ones this frame's other pointers landed on.
  RaycastAll(points, hits, n);
  for (int i = 0; i < n; ++i) {
    pointers[i]->hit = hits[i];
    pointers[i]->over = hits[i] != nullptr;
  }

  for (int i = 0; i < fingers; ++i) {
    Pointer& p = *pointers[i];
    switch (phases[i]) {
      case TouchPhase::Began: Press(p); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Drag(p); break;
      case TouchPhase::Ended:
        // The last movement counts too: it can pass the drag threshold, and a slider gets its
        // final position.
        Drag(p);
        Release(p);
        break;
      case TouchPhase::Canceled: Cancel(p); break;
    }
  }
  if (!Input::mousePresent) return;
  // While fingers are down the mouse may be their simulation: acting on both would click twice.
  if (Input::touchCount > 0) {
    Cancel(mouse);
    return;
  }
  if (Input::GetMouseButtonDown(0))
    Press(mouse);
  else if (Input::GetMouseButton(0))
    Drag(mouse);
  // Tested apart from the branches above so that a press and release within one frame still
  // clicks.
  if (Input::GetMouseButtonUp(0)) {
    Drag(mouse);
    Release(mouse);
  }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  // -1, -2, -3 name the mouse's left, right and middle button: one pointer.
  const Pointer* p = pointerId < 0 && pointerId >= -3 ? &St().pointers[0] : FindFinger(pointerId);
  return p && p->seen && p->over;
}

GameObject* EventSystem::Raycast(Vector2 screen) {
  GameObject* hit;
  RaycastAll(&screen, &hit, 1);
  return hit;
}

void EventSystem::Reset() { St() = EventState{}; }
