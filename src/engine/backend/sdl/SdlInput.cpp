// Event translation for pointers, wheel and keys.
#include "engine/backend/sdl/SdlInput.h"

namespace {
// SDL's button numbers to the engine's: 0 left, 1 right, 2 middle; -1 for others.
int Button(Uint8 sdl) {
  switch (sdl) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Relies on the engine's letters, digits and function keys each having consecutive KeyCode values,
// as SDL's have.
KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }
}  // namespace

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  pixelWidth_ = static_cast<float>(pixelWidth);
  pixelHeight_ = static_cast<float>(pixelHeight);
  // Window units to pixels: a 540-wide window with 1080 pixels gives 2. A zero-sized window falls
  // back to 1 to avoid dividing by zero.
  scaleX_ = windowWidth > 0 ? pixelWidth_ / static_cast<float>(windowWidth) : 1.f;
  scaleY_ = windowHeight > 0 ? pixelHeight_ / static_cast<float>(windowHeight) : 1.f;
}

// Scales before flipping, because pixelHeight_ is in pixels: with a scale of 2 and a height of
// 1920, a window y of 100 becomes 1720.
Vector2 SdlInput::FromWindow(float x, float y) const { return {x * scaleX_, pixelHeight_ - y * scaleY_}; }

// SDL gives finger positions as fractions of the window from its top-left, so the window scale
// plays no part here.
Vector2 SdlInput::FromTouch(float x, float y) const { return {x * pixelWidth_, (1 - y) * pixelHeight_}; }

// The slot index serves as the engine's touch id, so it must stay the same from press to release.
// A finger is matched by device and SDL id together, and a new one takes the lowest free slot.
int SdlInput::FingerSlot(SDL_TouchID device, SDL_FingerID id, bool down) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].active && fingers_[i].device == device && fingers_[i].id == id) return static_cast<int>(i);
  // A move or release of an untracked finger must not claim a slot; this covers fingers beyond the
  // limit and those ReleaseAll has already cancelled.
  if (!down) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].active) {
      fingers_[i] = {true, device, id, {}};
      return static_cast<int>(i);
    }
  }
  return -1;  // more fingers than the engine tracks
}

KeyCode SdlInput::Key(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return Offset(KeyCode::A, key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset(KeyCode::Alpha0, key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(KeyCode::F1, key - SDLK_F1);
  switch (key) {
    case SDLK_ESCAPE:
    // Keys that share a code here also share one held bit in Handle.
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// Turns one SDL event into at most one frame event. Held buttons, fingers and keys are remembered
// between calls, so that presses and releases reach the frame as matching pairs and ReleaseAll
// knows what is still down.
void SdlInput::Handle(const SDL_Event& e, InputFrame& frame) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger, already seen as a touch
      mouse_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      frame.PointerMove(PointerKind::Mouse, 0, mouse_);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int button = Button(e.button.button);
      // Unmapped buttons must leave here, since -1 would index far outside buttons_.
      if (button < 0) return;
      mouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == buttons_[static_cast<size_t>(button)]) return;  // an edge SDL repeated, or one lost to focus
      buttons_[static_cast<size_t>(button)] = down;
      if (down) frame.PointerDown(PointerKind::Mouse, button, mouse_);
      else frame.PointerUp(PointerKind::Mouse, button, mouse_);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      Vector2 notches{e.wheel.preciseX, e.wheel.preciseY};
      // SDL reports reversed values when the system's scrolling is flipped; negating them gives
      // the wheel's physical direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      frame.Wheel(notches);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      HeldFinger& f = fingers_[static_cast<size_t>(id)];
      // Stored in the slot as well as sent, because ReleaseAll has no event to take a position
      // from.
      f.position = FromTouch(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) frame.PointerDown(PointerKind::Touch, id, f.position);
      else if (e.type == SDL_FINGERMOTION) frame.PointerMove(PointerKind::Touch, id, f.position);
      else {
        frame.PointerUp(PointerKind::Touch, id, f.position);
        // From here on the next finger down may be given the same id.
        f.active = false;
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = Key(e.key.keysym.sym);
      if (key == KeyCode::None || e.key.repeat) return;
      bool down = e.type == SDL_KEYDOWN;
      // Passes on changes only. If ReleaseAll has already cleared a held key, its real release
      // arrives later, finds the bit false and is dropped, so the game sees one KeyUp.
      if (keys_.test(static_cast<size_t>(key)) == down) return;
      keys_.set(static_cast<size_t>(key), down);
      if (down) frame.KeyDown(key);
      else frame.KeyUp(key);
      return;
    }
    default:
      return;
  }
}

// Ends everything still held, for when the window will no longer get the real releases. Each state
// is cleared along with its event, so a second call adds nothing, and a key pressed again
// afterwards counts as a new press.
void SdlInput::ReleaseAll(InputFrame& frame) {
  for (int b = 0; b < Input::mouseButtons; ++b) {
    if (!buttons_[static_cast<size_t>(b)]) continue;
    buttons_[static_cast<size_t>(b)] = false;
    frame.PointerUp(PointerKind::Mouse, b, mouse_);
  }
  for (int i = 0; i < maxFingers; ++i) {
    HeldFinger& f = fingers_[static_cast<size_t>(i)];
    if (!f.active) continue;
    f.active = false;
    // Touches are cancelled where mouse buttons are released, so the frame can tell an interrupted
    // touch from a lifted finger.
    frame.PointerCancel(PointerKind::Touch, i, f.position);
  }
  // Bit positions are KeyCode values, which is why the index can be cast straight back.
  for (size_t k = 0; k < keys_.size(); ++k) {
    if (!keys_.test(k)) continue;
    keys_.reset(k);
    frame.KeyUp(static_cast<KeyCode>(k));
  }
}
