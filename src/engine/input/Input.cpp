#include "engine/input/Input.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
struct Edge {
  bool held = false;
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
};

struct InputState {
  Touch touches[Input::maxTouches];
  int count = 0;
  Edge mouse[Input::mouseButtons];
  Edge keys[static_cast<int>(KeyCode::Count)];
  int mouseFinger = -1;  // the finger driving the simulated mouse, or -1
  // Events held back from the previous frame, and the ones this frame holds back. Both keep
  // their capacity, so frames without held-back events allocate nothing.
  std::vector<InputEvent> waiting;
  std::vector<InputEvent> deferred;
};

InputState& St() {
  static InputState s;
  return s;
}

[[maybe_unused]] const bool resetRegistered = Scene::AddResetHook(&Input::Reset);

enum class Applied { Done, Ignored, NextFrame };

Touch* FindTouch(InputState& s, int fingerId) {
  for (int i = 0; i < s.count; ++i)
    if (s.touches[i].fingerId == fingerId) return &s.touches[i];
  return nullptr;
}

bool Ends(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

Applied ApplyTouch(InputState& s, const InputEvent& e) {
  Touch* t = FindTouch(s, e.id);
  switch (e.type) {
    case InputEventType::PointerDown:
      if (t && Ends(t->phase)) return Applied::NextFrame;  // the finger ended this frame: begin it anew next frame
      if (t) {
        // A second down without an up: the backend lost the up; keep the finger, take the position.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        return Applied::Done;
      }
      if (s.count == Input::maxTouches) {
        Log::Write("Input: more than " + std::to_string(Input::maxTouches) + " touches; finger " +
                   std::to_string(e.id) + " is ignored");
        return Applied::Ignored;
      }
      s.touches[s.count++] = Touch{e.id, TouchPhase::Began, e.position, Vector2{}};
      return Applied::Done;
    case InputEventType::PointerMove:
      if (!t || Ends(t->phase)) return Applied::Ignored;
      if (t->phase != TouchPhase::Began && !(e.position == t->position)) {
        t->phase = TouchPhase::Moved;
        t->deltaPosition += e.position - t->position;
      }
      t->position = e.position;
      return Applied::Done;
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel:
      if (!t || Ends(t->phase)) return Applied::Ignored;
      if (t->phase == TouchPhase::Began) return Applied::NextFrame;  // let the game see the press first
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.type == InputEventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return Applied::Done;
    default:
      return Applied::Ignored;
  }
}

// Press and release of a mouse button or a key; a second edge in one frame waits.
Applied ApplyEdge(Edge& k, bool press) {
  if (k.down || k.up) return Applied::NextFrame;
  if (k.held == press) return Applied::Ignored;  // key repeat, or a release of something not held
  k.held = press;
  (press ? k.down : k.up) = true;
  return Applied::Done;
}

Applied ApplyMouse(InputState& s, const InputEvent& e) {
  bool press = e.type == InputEventType::PointerDown;
  if (e.type != InputEventType::PointerMove) {
    if (e.id < 0 || e.id >= Input::mouseButtons) return Applied::Ignored;
    Applied a = ApplyEdge(s.mouse[e.id], press);
    if (a == Applied::NextFrame) return a;  // the position waits with its event
  }
  Input::mousePosition = Vector3(e.position);
  Input::mousePresent = true;
  return Applied::Done;
}

Applied Apply(InputState& s, const InputEvent& e) {
  switch (e.type) {
    case InputEventType::Wheel:
      Input::mouseScrollDelta += e.wheel;
      return Applied::Done;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      int k = static_cast<int>(e.key);
      if (e.key == KeyCode::None || k >= static_cast<int>(KeyCode::Count)) return Applied::Ignored;
      return ApplyEdge(s.keys[k], e.type == InputEventType::KeyDown);
    }
    default:
      return e.pointer == PointerKind::Touch ? ApplyTouch(s, e) : ApplyMouse(s, e);
  }
}

// Input arriving faster than one edge per control and frame, for long, would grow the queue
// without end; past this bound the excess is dropped.
constexpr size_t kMaxWaiting = 256;

// Returns how many events were dropped.
int Consume(InputState& s, const std::vector<InputEvent>& events, bool& deferring) {
  int dropped = 0;
  for (const InputEvent& e : events) {
    if (!deferring && Apply(s, e) == Applied::NextFrame) deferring = true;
    if (!deferring) continue;
    if (s.deferred.size() < kMaxWaiting)
      s.deferred.push_back(e);
    else
      ++dropped;
  }
  return dropped;
}

// The first finger down presses mouse button 0 and moves the mouse until it lifts.
void SimulateMouse(InputState& s) {
  if (s.mouseFinger < 0)
    for (int i = 0; i < s.count; ++i)
      if (s.touches[i].phase == TouchPhase::Began) {
        s.mouseFinger = s.touches[i].fingerId;
        ApplyEdge(s.mouse[0], true);
        break;
      }
  const Touch* t = s.mouseFinger >= 0 ? FindTouch(s, s.mouseFinger) : nullptr;
  if (!t) {
    s.mouseFinger = -1;
    return;
  }
  Input::mousePosition = Vector3(t->position);
  Input::mousePresent = true;
  if (Ends(t->phase)) {
    ApplyEdge(s.mouse[0], false);
    s.mouseFinger = -1;
  }
}
}  // namespace

void Input::BeginFrame(const InputFrame& frame) {
  InputState& s = St();
  int kept = 0;
  for (int i = 0; i < s.count; ++i) {
    if (Ends(s.touches[i].phase)) continue;  // ended last frame: gone now
    Touch t = s.touches[i];
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2{};
    s.touches[kept++] = t;
  }
  s.count = kept;
  for (Edge& e : s.mouse) e.down = e.up = false;
  for (Edge& e : s.keys) e.down = e.up = false;
  mouseScrollDelta = Vector2{};

  s.deferred.clear();
  bool deferring = false;
  int dropped = Consume(s, s.waiting, deferring) + Consume(s, frame.events, deferring);
  s.waiting.swap(s.deferred);
  if (dropped > 0)
    Log::Write("Input: " + std::to_string(dropped) + " events arrived faster than frames could show them and were dropped");

  if (simulateMouseWithTouches) SimulateMouse(s);
  touchCount = s.count;
}

Touch Input::GetTouch(int index) {
  const InputState& s = St();
  if (index < 0 || index >= s.count) {
    Log::Write("Input.GetTouch(" + std::to_string(index) + ") is out of range: touchCount is " +
               std::to_string(s.count));
    return Touch{};
  }
  return s.touches[index];
}

bool Input::GetMouseButton(int button) {
  return button >= 0 && button < mouseButtons && St().mouse[button].held;
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button < mouseButtons && St().mouse[button].down;
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button < mouseButtons && St().mouse[button].up;
}

namespace {
const Edge* KeyEdge(KeyCode key) {
  int k = static_cast<int>(key);
  return k > 0 && k < static_cast<int>(KeyCode::Count) ? &St().keys[k] : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
  const Edge* e = KeyEdge(key);
  return e && e->held;
}
bool Input::GetKeyDown(KeyCode key) {
  const Edge* e = KeyEdge(key);
  return e && e->down;
}
bool Input::GetKeyUp(KeyCode key) {
  const Edge* e = KeyEdge(key);
  return e && e->up;
}

void Input::Reset() {
  InputState& s = St();
  s.count = 0;
  for (Edge& e : s.mouse) e = Edge{};
  for (Edge& e : s.keys) e = Edge{};
  s.mouseFinger = -1;
  s.waiting.clear();
  s.deferred.clear();
  touchCount = 0;
  mousePosition = Vector3{};
  mouseScrollDelta = Vector2{};
  mousePresent = false;
}
