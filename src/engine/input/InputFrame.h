// One frame of raw input as the backend received it: pointer, wheel and key events in arrival
// order. The backend fills it, Input::BeginFrame consumes it; nothing here knows a platform.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

enum class PointerKind : uint8_t { Mouse, Touch };

enum class InputEventType : uint8_t { PointerDown, PointerMove, PointerUp, PointerCancel, Wheel, KeyDown, KeyUp };

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  PointerKind pointer = PointerKind::Mouse;
  int id = 0;        // touch: finger id; mouse down/up: button (0 left, 1 right, 2 middle)
  Vector2 position;  // screen pixels, origin at the bottom-left corner, y up
  Vector2 wheel;     // notches; +y scrolls away from the user
  KeyCode key = KeyCode::None;

  static InputEvent Pointer(InputEventType type, PointerKind kind, int id, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.pointer = kind;
    e.id = id;
    e.position = at;
    return e;
  }
  static InputEvent Key(InputEventType type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
  static InputEvent Wheel(Vector2 notches) {
    InputEvent e;
    e.type = InputEventType::Wheel;
    e.wheel = notches;
    return e;
  }
};

struct InputFrame {
  std::vector<InputEvent> events;

  // Keeps the capacity, so a backend that reuses one frame allocates nothing in steady state.
  void Clear() { events.clear(); }

  void PointerDown(PointerKind kind, int id, Vector2 at) {
    events.push_back(InputEvent::Pointer(InputEventType::PointerDown, kind, id, at));
  }
  void PointerMove(PointerKind kind, int id, Vector2 to) {
    events.push_back(InputEvent::Pointer(InputEventType::PointerMove, kind, id, to));
  }
  void PointerUp(PointerKind kind, int id, Vector2 at) {
    events.push_back(InputEvent::Pointer(InputEventType::PointerUp, kind, id, at));
  }
  void PointerCancel(PointerKind kind, int id, Vector2 at) {
    events.push_back(InputEvent::Pointer(InputEventType::PointerCancel, kind, id, at));
  }
  void Wheel(Vector2 notches) { events.push_back(InputEvent::Wheel(notches)); }
  void KeyDown(KeyCode key) { events.push_back(InputEvent::Key(InputEventType::KeyDown, key)); }
  void KeyUp(KeyCode key) { events.push_back(InputEvent::Key(InputEventType::KeyUp, key)); }
};
