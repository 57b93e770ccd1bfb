// Turns SDL's pointer, wheel and key events into the engine's InputFrame, and releases what is
// held when the window loses focus, so no press is left hanging.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

// Positions are in drawable pixels with the origin at the bottom-left; SDL's 64-bit finger ids
// become small numbers; Escape (and a phone's back key) is the back key.
class SdlInput {
 public:
  // Window size in SDL's coordinates and the drawable size in pixels; mouse coordinates scale
  // from one to the other (they differ on high-DPI screens).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  // Adds what the event means for input; other events add nothing.
  void Handle(const SDL_Event& event, InputFrame& frame);
  // Ends every held button, finger and key: buttons and keys are released, fingers canceled.
  void ReleaseAll(InputFrame& frame);

  static KeyCode Key(SDL_Keycode key);

 private:
  static constexpr int maxFingers = Input::maxTouches;

  Vector2 FromWindow(float x, float y) const;
  Vector2 FromTouch(float x, float y) const;
  // The small id of an SDL finger (ids are per touch device): the lowest free one when it goes
  // down, -1 when unknown or when every slot is taken.
  int FingerSlot(SDL_TouchID device, SDL_FingerID id, bool down);

  float scaleX_ = 1, scaleY_ = 1;
  float pixelWidth_ = 0, pixelHeight_ = 0;
  Vector2 mouse_;
  std::array<bool, Input::mouseButtons> buttons_{};
  struct HeldFinger {
    bool active = false;
    SDL_TouchID device = 0;
    SDL_FingerID id = 0;
    Vector2 position;
  };
  std::array<HeldFinger, maxFingers> fingers_{};
  std::bitset<static_cast<size_t>(KeyCode::Count)> keys_;
};
