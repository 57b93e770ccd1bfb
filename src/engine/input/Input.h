// The input state the game reads each frame (touches, mouse, keys), rebuilt once per frame from
// the backend's InputFrame before the scene steps.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame; zero in the Began frame
};

class Input {
 public:
  static constexpr int maxTouches = 10;
  static constexpr int mouseButtons = 3;

  // Call once per frame, before EventSystem::Process and Scene::Step. Every edge (a touch's
  // Began or Ended, a button's or key's down or up) is visible for one whole frame: when a frame
  // holds two edges of the same control (a tap shorter than a frame), the second one and every
  // event after it wait for the next frame, so order is kept and nothing is lost.
  static void BeginFrame(const InputFrame& frame);

  // Read-only for game code; written by BeginFrame.
  static inline int touchCount = 0;
  static inline Vector3 mousePosition;  // screen pixels; z is 0
  static inline Vector2 mouseScrollDelta;
  // A mouse (or the touch driving the simulated mouse) has reported a position since the reset.
  static inline bool mousePresent = false;

  // Platform settings the backend makes once; a scene teardown keeps them.
  static inline bool touchSupported = false;
  // The first finger down also drives mouse button 0 and mousePosition, as on phones.
  static inline bool simulateMouseWithTouches = true;

  // Touches in the order they began. An index out of range is logged and reads as a canceled
  // touch with finger id -1.
  static Touch GetTouch(int index);

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Forgets every touch, held button and key and any events still waiting. Runs on scene teardown.
  static void Reset();
};
