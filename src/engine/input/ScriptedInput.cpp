/*
 * Turns chained gesture calls into a queue of events stamped with frame numbers, then hands them
 * out one frame at a time. Each step ends in Emit, which files the event at the cursor and moves
 * the cursor on, while NextFrame delivers what is due and advances the frame counter. Moves and
 * releases start from the remembered position of their pointer, so a Press normally comes first.
 * Steps can still be queued between calls to NextFrame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

void ScriptedInput::Emit(const InputEvent& e) {
  cursor_ = std::max(cursor_, frame_);  // steps never land on frames already handed out
  // The search starts at head_ because earlier entries are already delivered. It lands after equal
  // frames: with events on frames 0, 1 and 2, a step queued after At(0) goes between the first and
  // second.
  auto at = std::upper_bound(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), cursor_,
                             [](int f, const Timed& t) { return f < t.frame; });
  queue_.insert(at, Timed{cursor_, e});
  ++cursor_;
}

Vector2& ScriptedInput::PositionOf(PointerKind kind, int id) {
  if (kind == PointerKind::Mouse) id = 0;  // one mouse, whichever button
  for (Pointer& p : pointers_)
    if (p.kind == kind && p.id == id) return p.position;
  // A pointer seen for the first time starts at the default position, so a move without a press is
  // measured from there.
  pointers_.push_back(Pointer{kind, id, Vector2{}});
  return pointers_.back().position;
}

ScriptedInput& ScriptedInput::Press(PointerKind kind, Vector2 at, int id) {
  PositionOf(kind, id) = at;
  Emit(InputEvent::Pointer(InputEventType::PointerDown, kind, id, at));
  return *this;
}

ScriptedInput& ScriptedInput::MoveBy(PointerKind kind, Vector2 delta, int frames, int id) {
  frames = std::max(frames, 1);
  // The reference stays valid through the loop because Emit changes queue_ and never pointers_.
  Vector2& pos = PositionOf(kind, id);
  Vector2 from = pos;
  // Each step is placed from the start point, so rounding never drifts away from the target.
  for (int i = 1; i <= frames; ++i)
    Emit(InputEvent::Pointer(InputEventType::PointerMove, kind, id, from + delta * (static_cast<float>(i) / frames)));
  pos = from + delta;
  return *this;
}

ScriptedInput& ScriptedInput::MoveTo(PointerKind kind, Vector2 to, int frames, int id) {
  // The distance is taken from where the pointer will be after the steps queued so far, not where
  // it is on the current frame.
  return MoveBy(kind, to - PositionOf(kind, id), frames, id);
}

ScriptedInput& ScriptedInput::Release(PointerKind kind, int id) {
  Emit(InputEvent::Pointer(InputEventType::PointerUp, kind, id, PositionOf(kind, id)));
  return *this;
}

ScriptedInput& ScriptedInput::Cancel(int fingerId) {
  Emit(InputEvent::Pointer(InputEventType::PointerCancel, PointerKind::Touch, fingerId,
                           PositionOf(PointerKind::Touch, fingerId)));
  return *this;
}

ScriptedInput& ScriptedInput::Drag(PointerKind kind, Vector2 from, Vector2 delta, int frames, int id) {
  return Press(kind, from, id).MoveBy(kind, delta, frames, id).Release(kind, id);
}

ScriptedInput& ScriptedInput::Tap(PointerKind kind, Vector2 at, int id) { return Press(kind, at, id).Release(kind, id); }

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
  Emit(InputEvent::Key(InputEventType::KeyDown, key));
  return *this;
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
  Emit(InputEvent::Key(InputEventType::KeyUp, key));
  return *this;
}

ScriptedInput& ScriptedInput::KeyPress(KeyCode key) { return KeyDown(key).KeyUp(key); }

ScriptedInput& ScriptedInput::Scroll(Vector2 notches) {
  Emit(InputEvent::Wheel(notches));
  return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
  // Catching up with frame_ first makes the wait count from the coming frame when the script has
  // run dry. A negative wait counts as zero.
  cursor_ = std::max(cursor_, frame_) + std::max(frames, 0);
  return *this;
}

ScriptedInput& ScriptedInput::At(int frames) {
  cursor_ = frame_ + std::max(frames, 0);
  return *this;
}

void ScriptedInput::NextFrame(InputFrame& out) {
  out.Clear();
  while (head_ < queue_.size() && queue_[head_].frame <= frame_) out.events.push_back(queue_[head_++].event);
  // Drop what was handed out (without giving up capacity), so a script that is always topped up
  // does not grow.
  if (head_ == queue_.size() || head_ * 2 > queue_.size()) {
    // Fewer entries are shifted than removed unless the queue is fully drained, which keeps the
    // erase cheap per event.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  ++frame_;
}

int ScriptedInput::remainingFrames() const {
  // The last event's own frame counts too: with it on frame 5 and frame 3 coming next, three
  // frames remain.
  return head_ < queue_.size() ? queue_.back().frame - frame_ + 1 : 0;
}

void ScriptedInput::Clear() {
  queue_.clear();
  head_ = 0;
  pointers_.clear();
  // The frame counter is kept, so new steps start on the coming frame rather than on frame zero.
  cursor_ = frame_;
}
