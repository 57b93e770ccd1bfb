// Pointer ids to fingers, browser buttons to the engine's, and the release on leaving.
#include "engine/backend/web/WebInput.h"

namespace {
// The engine numbers buttons 0 left, 1 right, 2 middle; the browser 0 left, 1 middle, 2 right.
int EngineButton(int browser) {
  // Further buttons, such as the browser's 3 for back, give -1, and Pointer drops them.
  switch (browser) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return -1;
  }
}
}  // namespace

// Maps the browser's ids, which can be any number, to small slot numbers. A held finger keeps its
// slot and a new one takes the lowest free: ids 7 and 9 get slots 0 and 1, and once 7 lifts, id 12
// gets slot 0.
int WebInput::FingerSlot(int id, bool down) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].active && fingers_[i].id == id) return static_cast<int>(i);
  // Only a down may claim a slot, so a late move or up from a finger already released is ignored.
  if (!down) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].active) {
      fingers_[i] = {true, id, {}};
      return static_cast<int>(i);
    }
  }
  // With every slot held, an extra finger is left out.
  return -1;
}

void WebInput::Pointer(Phase phase, bool touch, int button, int id, Vector2 at, InputFrame& frame) {
  if (touch) {
    const int slot = FingerSlot(id, phase == Phase::Down);
    if (slot < 0) return;
    HeldFinger& f = fingers_[static_cast<size_t>(slot)];
    f.position = at;
    switch (phase) {
      case Phase::Down: frame.PointerDown(PointerKind::Touch, slot, at); break;
      case Phase::Move: frame.PointerMove(PointerKind::Touch, slot, at); break;
      case Phase::Up: frame.PointerUp(PointerKind::Touch, slot, at); break;
      case Phase::Cancel: frame.PointerCancel(PointerKind::Touch, slot, at); break;
    }
    // The slot is freed only after its last event has gone out under that number.
    if (phase == Phase::Up || phase == Phase::Cancel) f.active = false;
    return;
  }
  // Kept for ReleaseAll, which has no position of its own to report.
  mouse_ = at;
  if (phase == Phase::Move) {
    frame.PointerMove(PointerKind::Mouse, 0, at);
    return;
  }
  const int b = EngineButton(button);
  if (b < 0) return;
  // Up and Cancel both count as a release for the mouse.
  const bool down = phase == Phase::Down;
  // An edge the browser repeated, or one already released when the page was left.
  if (down == buttons_[static_cast<size_t>(b)]) return;
  buttons_[static_cast<size_t>(b)] = down;
  if (down) frame.PointerDown(PointerKind::Mouse, b, at);
  else frame.PointerUp(PointerKind::Mouse, b, at);
}

void WebInput::Back(bool down, InputFrame& frame) {
  if (down == back_) return;  // a held key repeats its down
  back_ = down;
  if (down) frame.KeyDown(KeyCode::Escape);
  else frame.KeyUp(KeyCode::Escape);
}

// Ends whatever is still held, so nothing stays pressed while the page is away. The flags are
// cleared too, so a release the browser reports later finds nothing held and is dropped.
void WebInput::ReleaseAll(InputFrame& frame) {
  for (int b = 0; b < Input::mouseButtons; ++b) {
    if (!buttons_[static_cast<size_t>(b)]) continue;
    buttons_[static_cast<size_t>(b)] = false;
    frame.PointerUp(PointerKind::Mouse, b, mouse_);
  }
  for (size_t i = 0; i < fingers_.size(); ++i) {
    HeldFinger& f = fingers_[i];
    if (!f.active) continue;
    f.active = false;
    frame.PointerCancel(PointerKind::Touch, static_cast<int>(i), f.position);
  }
  // Does nothing unless the back key is held.
  Back(false, frame);
}
