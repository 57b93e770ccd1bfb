// Turns the page's pointer and key events into the engine's InputFrame, and releases what is held
// when the page is left, so no press is left hanging.
#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"

// Positions arrive in canvas pixels with the origin at the bottom-left. The browser's pointer ids
// (any number) become small finger numbers; the back key (Escape, a phone's back) is Escape.
class WebInput {
 public:
  enum class Phase { Down = 0, Move = 1, Up = 2, Cancel = 3 };

  // `button`: the browser's (0 left, 1 middle, 2 right) for a mouse; `id`: its pointer id for a finger.
  void Pointer(Phase phase, bool touch, int button, int id, Vector2 at, InputFrame& frame);
  void Back(bool down, InputFrame& frame);
  // Ends every held button, finger and key: buttons and keys are released, fingers canceled.
  void ReleaseAll(InputFrame& frame);

 private:
  // The finger number of a pointer id: the lowest free one when it goes down; -1 when unknown or full.
  int FingerSlot(int id, bool down);

  Vector2 mouse_;
  std::array<bool, Input::mouseButtons> buttons_{};
  struct HeldFinger {
    bool active = false;
    int id = 0;
    Vector2 position;
  };
  std::array<HeldFinger, Input::maxTouches> fingers_{};
  bool back_ = false;
};
