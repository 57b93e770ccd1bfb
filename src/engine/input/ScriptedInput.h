// Scripted input for the headless backend and tests: gestures queued frame by frame (press, move
// over N frames, release, keys, wheel), turned into one InputFrame per frame.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

class ScriptedInput {
 public:
  // Steps are queued one after another from a cursor: a press, a release, a wheel step or a key
  // edge takes one frame, a move takes `frames` frames (one move event each, ending exactly on
  // the target), a key press two. For a mouse `id` is the button; for a touch the finger id.
  ScriptedInput& Press(PointerKind kind, Vector2 at, int id = 0);
  ScriptedInput& MoveBy(PointerKind kind, Vector2 delta, int frames, int id = 0);
  ScriptedInput& MoveTo(PointerKind kind, Vector2 to, int frames, int id = 0);
  ScriptedInput& Release(PointerKind kind, int id = 0);
  ScriptedInput& Cancel(int fingerId = 0);
  // Press at `from`, move by `delta` over `frames` frames, release.
  ScriptedInput& Drag(PointerKind kind, Vector2 from, Vector2 delta, int frames, int id = 0);
  ScriptedInput& Tap(PointerKind kind, Vector2 at, int id = 0);
  ScriptedInput& KeyDown(KeyCode key);
  ScriptedInput& KeyUp(KeyCode key);
  ScriptedInput& KeyPress(KeyCode key);
  ScriptedInput& Scroll(Vector2 notches);
  ScriptedInput& Wait(int frames);
  // Puts the cursor `frames` frames after the next frame to be produced, so gestures of several
  // fingers can overlap: At(0) queues the next step on the coming frame.
  ScriptedInput& At(int frames);

  // Fills `out` with the events of the next frame (none when idle) and moves on by one frame.
  void NextFrame(InputFrame& out);
  // Frames still to produce until the last queued event has been handed out.
  int remainingFrames() const;
  bool done() const { return remainingFrames() == 0; }
  void Clear();

 private:
  struct Timed {
    int frame;
    InputEvent event;
  };
  struct Pointer {
    PointerKind kind;
    int id;
    Vector2 position;
  };

  // Queues one event on the cursor's frame and moves the cursor on by one frame.
  void Emit(const InputEvent& e);
  Vector2& PositionOf(PointerKind kind, int id);

  std::vector<Timed> queue_;  // ordered by frame; equal frames keep the order they were queued in
  size_t head_ = 0;           // first event not handed out yet
  std::vector<Pointer> pointers_;  // where each scripted pointer is at the cursor
  int frame_ = 0;   // the frame NextFrame produces next
  int cursor_ = 0;  // the frame the next step starts on
};
