// Input state across frames (touch phases, button and key edges, events held back to the next
// frame) and the scripted input that the headless backend and tests feed it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {
// For a touch the id is the finger, and for the mouse it is the button number, so Down(kMouse, 1,
// ...) presses button 1.
InputEvent Down(PointerKind kind, int id, Vector2 at) {
  return InputEvent::Pointer(InputEventType::PointerDown, kind, id, at);
}
InputEvent Move(PointerKind kind, int id, Vector2 to) {
  return InputEvent::Pointer(InputEventType::PointerMove, kind, id, to);
}
InputEvent Up(PointerKind kind, int id, Vector2 at) { return InputEvent::Pointer(InputEventType::PointerUp, kind, id, at); }
InputEvent KeyDown(KeyCode k) { return InputEvent::Key(InputEventType::KeyDown, k); }
InputEvent KeyUp(KeyCode k) { return InputEvent::Key(InputEventType::KeyUp, k); }

constexpr PointerKind kTouch = PointerKind::Touch;
constexpr PointerKind kMouse = PointerKind::Mouse;

class InputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Scene::Teardown();
    // Some tests switch the simulated mouse off, and the flag is static, so it is switched on
    // again for the next test.
    Input::simulateMouseWithTouches = true;
  }
  // Runs one whole frame. The old events are cleared first, or they would be delivered a second
  // time, and the input is applied before the scene steps so that updates see it. A call without
  // events still matters: one-frame edges expire in it and held-back events arrive.
  void Frame(std::initializer_list<InputEvent> events = {}) {
    frame.Clear();
    frame.events.insert(frame.events.end(), events.begin(), events.end());
    Input::BeginFrame(frame);
    Scene::Step(1.f / 60);
  }
  // Plays the script's next frame in the same order as above. It may be called after the script
  // has run out, and then gives a frame without new input.
  void Frame(ScriptedInput& script) {
    script.NextFrame(frame);
    Input::BeginFrame(frame);
    Scene::Step(1.f / 60);
  }
  // Nothing pressed, held or released anywhere.
  static bool Quiet() {
    // A touch that ended still counts during the frame that reports its end, so this holds from
    // the following frame on.
    if (Input::touchCount != 0) return false;
    for (int b = 0; b < Input::mouseButtons; ++b)
      if (Input::GetMouseButton(b) || Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b)) return false;
    // Code 0 is skipped, and Count marks the end of the table rather than a key.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
      auto key = static_cast<KeyCode>(k);
      if (Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key)) return false;
    }
    return true;
  }
  InputFrame frame;
};

// The log lines written while `run` runs, kept off the console.
std::vector<std::string> Logged(const std::function<void()>& run) {
  bool echo = Log::echo;
  Log::echo = false;
  Log::StartCapture();
  // Throws away anything captured earlier, so that the result holds only the lines that `run`
  // caused.
  Log::TakeCaptured();
  run();
  std::vector<std::string> lines = Log::TakeCaptured();
  Log::StopCapture();
  Log::echo = echo;
  return lines;
}

void ExpectTouch(const Touch& t, int id, TouchPhase phase, Vector2 pos, Vector2 delta) {
  EXPECT_EQ(t.fingerId, id);
  EXPECT_EQ(t.phase, phase);
  EXPECT_EQ(t.position, pos);
  EXPECT_EQ(t.deltaPosition, delta);
}
}  // namespace

TEST_F(InputTest, TouchGoesBeganMovedStationaryEndedAndIsGoneTheFrameAfter) {
  Frame({Down(kTouch, 3, {100, 200})});
  ASSERT_EQ(Input::touchCount, 1);
  ExpectTouch(Input::GetTouch(0), 3, TouchPhase::Began, {100, 200}, {0, 0});

  // Both moves fall in one frame, so only the last position shows. The delta is measured from the
  // previous frame's position: (130, 170) minus (100, 200) is (30, -30).
  Frame({Move(kTouch, 3, {110, 190}), Move(kTouch, 3, {130, 170})});
  ExpectTouch(Input::GetTouch(0), 3, TouchPhase::Moved, {130, 170}, {30, -30});

  Frame();
  ExpectTouch(Input::GetTouch(0), 3, TouchPhase::Stationary, {130, 170}, {0, 0});

  Frame({Move(kTouch, 3, {130, 170})});  // a move that goes nowhere
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // A release carries its own position, so the last frame can still report movement, here (5, -5).
  // The touch stays in the list for this frame so that its end can be seen.
  Frame({Up(kTouch, 3, {135, 165})});
  ASSERT_EQ(Input::touchCount, 1);
  ExpectTouch(Input::GetTouch(0), 3, TouchPhase::Ended, {135, 165}, {5, -5});

  Frame();
  EXPECT_EQ(Input::touchCount, 0);
}

TEST_F(InputTest, FingersKeepTheOrderTheyBeganInAndEndedOnesLeaveNoGap) {
  // Finger 5 starts before finger 2, which shows that the list is ordered by start and not by id.
  Frame({Down(kTouch, 5, {10, 10})});
  Frame({Down(kTouch, 2, {20, 20})});
  ASSERT_EQ(Input::touchCount, 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // The canceled finger keeps index 0 for this frame, and in the next one finger 2 moves down into
  // it. An index is therefore only good within a frame, and code that follows a finger must go by
  // fingerId.
  Frame({InputEvent::Pointer(InputEventType::PointerCancel, kTouch, 5, {10, 10})});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  ASSERT_EQ(Input::touchCount, 1);
  ExpectTouch(Input::GetTouch(0), 2, TouchPhase::Stationary, {20, 20}, {0, 0});
}

// A tap shorter than a frame (a touchpad click, a quick finger) must still show its press for a
// whole frame before the release.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  struct Case {
    const char* name;
    InputEvent press, release;
    // These are functions rather than values because the same checks are made again after each
    // frame and must read Input as it is then.
    std::function<bool()> down, held, up;
  };
  const Case cases[] = {
      {"touch", Down(kTouch, 0, {5, 5}), Up(kTouch, 0, {5, 5}),
       [] { return Input::touchCount == 1 && Input::GetTouch(0).phase == TouchPhase::Began; },
       [] { return Input::touchCount == 1 && Input::GetTouch(0).phase != TouchPhase::Ended; },
       [] { return Input::touchCount == 1 && Input::GetTouch(0).phase == TouchPhase::Ended; }},
      {"left button", Down(kMouse, 0, {5, 5}), Up(kMouse, 0, {5, 5}), [] { return Input::GetMouseButtonDown(0); },
       [] { return Input::GetMouseButton(0); }, [] { return Input::GetMouseButtonUp(0); }},
      {"right button", Down(kMouse, 1, {5, 5}), Up(kMouse, 1, {5, 5}), [] { return Input::GetMouseButtonDown(1); },
       [] { return Input::GetMouseButton(1); }, [] { return Input::GetMouseButtonUp(1); }},
      {"back key", KeyDown(KeyCode::Escape), KeyUp(KeyCode::Escape), [] { return Input::GetKeyDown(KeyCode::Escape); },
       [] { return Input::GetKey(KeyCode::Escape); }, [] { return Input::GetKeyUp(KeyCode::Escape); }},
  };
  // With simulation on, the touch case would press the left mouse button as well, and each case is
  // meant to exercise one input alone.
  Input::simulateMouseWithTouches = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first frame gets both events but may show only the press. The next call adds no events,
    // so the release it reports can only be the one held back.
    Frame({c.press, c.release});
    EXPECT_TRUE(c.down());
    EXPECT_TRUE(c.held());
    EXPECT_FALSE(c.up());
    Frame();
    EXPECT_FALSE(c.down());
    EXPECT_FALSE(c.held());
    EXPECT_TRUE(c.up());
    // The release must be reported once only, so by the third frame everything is quiet again.
    Frame();
    EXPECT_TRUE(Quiet());
  }
}

TEST_F(InputTest, EventsAfterAHeldBackReleaseWaitWithItInOrder) {
  // The release cannot share a frame with its press, and everything queued after it waits too. If
  // the move were let through early, the press would be seen at (3, 3) instead of (1, 1), where it
  // happened.
  Frame({Down(kMouse, 0, {1, 1}), Up(kMouse, 0, {2, 2}), Move(kMouse, 0, {3, 3}), KeyDown(KeyCode::Space)});
  EXPECT_EQ(Input::mousePosition, Vector3(1, 1, 0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The release at (2, 2) and the move to (3, 3) are both applied in this frame, so only the later
  // position can be read.
  EXPECT_EQ(Input::mousePosition, Vector3(3, 3, 0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
}

TEST_F(InputTest, MouseButtonsHaveOneFrameEdgesAndAHeldState) {
  Frame({Move(kMouse, 0, {40, 50})});
  EXPECT_TRUE(Input::mousePresent);
  EXPECT_EQ(Input::mousePosition, Vector3(40, 50, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Frame({Down(kMouse, 0, {10, 20})});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::mousePosition, Vector3(10, 20, 0));

  // Button 0 has lost its down edge but is still held, while button 2 gets an edge of its own. The
  // buttons are tracked separately, so letting go of 0 below leaves 2 held.
  Frame({Move(kMouse, 0, {15, 25}), Down(kMouse, 2, {15, 25})});
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(2));
  EXPECT_EQ(Input::mousePosition, Vector3(15, 25, 0));

  Frame({Up(kMouse, 0, {16, 26})});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButton(2));

  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // Button numbers outside the table, negative ones included, must read as not pressed.
  for (int b : {-1, 3, 99}) EXPECT_FALSE(Input::GetMouseButton(b) || Input::GetMouseButtonDown(b));
}

TEST_F(InputTest, BackKeyEdgesIgnoreRepeatsWhileHeld) {
  Frame({KeyDown(KeyCode::Escape)});
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::F11));
  Frame({KeyDown(KeyCode::Escape)});  // the platform's key repeat
  // A repeated KeyDown for a held key must not give a second edge, or one long press would act
  // like several presses of the back key.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Frame({KeyUp(KeyCode::Escape)});
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Quiet());
}

TEST_F(InputTest, WheelDeltaAddsUpWithinAFrameAndClearsAfter) {
  Frame({InputEvent::Wheel({0, 1}), InputEvent::Wheel({0.5f, 2})});
  EXPECT_EQ(Input::mouseScrollDelta, Vector2(0.5f, 3));
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta, Vector2(0, 0));
}

TEST_F(InputTest, StrayEventsChangeNothing) {
  // Each event is sent while nothing is held. Quiet looks at touches, buttons and keys but not at
  // the mouse position, so these cases say nothing about where the pointer ends up.
  const std::pair<const char*, InputEvent> cases[] = {
      {"move of an unknown finger", Move(kTouch, 4, {1, 1})},
      {"release of an unknown finger", Up(kTouch, 4, {1, 1})},
      {"release of a mouse button not held", Up(kMouse, 0, {1, 1})},
      {"press of a mouse button that does not exist", Down(kMouse, 7, {1, 1})},
      {"release of a key not held", KeyUp(KeyCode::Escape)},
      {"the no-key code", KeyDown(KeyCode::None)},
      {"a code past the table", KeyDown(KeyCode::Count)},
  };
  for (const auto& [name, event] : cases) {
    SCOPED_TRACE(name);
    Frame({event});
    EXPECT_TRUE(Quiet());
    // The second frame catches an event that was put off instead of being dropped.
    Frame();
    EXPECT_TRUE(Quiet());
  }
}

TEST_F(InputTest, FingersBeyondTheLimitAreDroppedAndLogged) {
  frame.Clear();
  // The bound is inclusive, so ids 0 to maxTouches are pressed, one finger more than there is room
  // for.
  for (int id = 0; id <= Input::maxTouches; ++id) frame.PointerDown(kTouch, id, {1, 1});
  // Calls BeginFrame directly instead of going through Frame, so that only the handling of input
  // can add to the captured lines.
  std::vector<std::string> lines = Logged([&] { Input::BeginFrame(frame); });
  EXPECT_EQ(Input::touchCount, Input::maxTouches);
  // The fingers that came first are kept and the newcomer is dropped, so the last place holds the
  // last id that fitted.
  EXPECT_EQ(Input::GetTouch(Input::maxTouches - 1).fingerId, Input::maxTouches - 1);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndReadsAsACanceledTouch) {
  Frame({Down(kTouch, 0, {1, 1})});
  Touch t;
  std::vector<std::string> lines = Logged([&] { t = Input::GetTouch(1); });
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(InputTest, FirstFingerDrivesTheSimulatedMouse) {
  // The id is 4, which shows that the mouse follows the finger that touched first and not the one
  // numbered 0.
  Frame({Down(kTouch, 4, {100, 100})});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition, Vector3(100, 100, 0));
  Frame({Down(kTouch, 7, {900, 900}), Move(kTouch, 4, {120, 100})});
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition, Vector3(120, 100, 0));  // the second finger does not take over
  Frame({Up(kTouch, 4, {125, 100})});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition, Vector3(125, 100, 0));
  // Finger 7 is still down, but it does not inherit the mouse when finger 4 lifts: the button
  // stays up and the position stays at (125, 100).
  Frame({Move(kTouch, 7, {800, 800})});
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition, Vector3(125, 100, 0));

  // Finger 7 is still down and the mouse counts as present, so both must be forgotten before the
  // second half can show that touches leave the mouse alone.
  Scene::Teardown();
  Input::simulateMouseWithTouches = false;
  Frame({Down(kTouch, 1, {50, 50})});
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::mousePresent);
}

TEST_F(InputTest, TeardownForgetsHeldInputAndHeldBackEvents) {
  Frame({Down(kTouch, 0, {1, 1}), Up(kTouch, 0, {1, 1})});  // the release waits for the next frame
  // Escape and button 1 are still held when Teardown comes, and the empty frame after it must show
  // neither.
  Frame({KeyDown(KeyCode::Escape), Down(kMouse, 1, {1, 1})});
  Scene::Teardown();
  Frame();
  EXPECT_TRUE(Quiet());
  EXPECT_FALSE(Input::mousePresent);
  // After Teardown these releases match no known press, so they are stray events and must not
  // produce an up edge.
  Frame({KeyUp(KeyCode::Escape), Up(kMouse, 1, {1, 1})});
  EXPECT_TRUE(Quiet());
}

namespace {
// What one scripted pointer (finger 0, or the left mouse button) shows in a frame.
struct PointerView {
  bool down, held, up;
  Vector2 position;
};
// Puts a touch in mouse terms so that one table of expected frames serves both kinds: Began is
// down, any phase that is not an end is held, and Ended or Canceled is up. With no touch,
// everything is false.
PointerView View(PointerKind kind) {
  if (kind == kMouse)
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0), Input::mousePosition};
  if (Input::touchCount == 0) return {false, false, false, {}};
  Touch t = Input::GetTouch(0);
  bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  return {t.phase == TouchPhase::Began, !ended, ended, t.position};
}
}  // namespace

TEST_F(InputTest, ScriptedDragPressesMovesInEvenStepsAndReleases) {
  Input::simulateMouseWithTouches = false;
  // The offset (60, -30) in three steps moves (20, -10) per frame, from (100, 200) to (160, 170).
  // The release then takes a frame of its own at the last position, so the drag lasts 3 + 2 = 5
  // frames.
  const PointerView expected[] = {
      {true, true, false, {100, 200}},  {false, true, false, {120, 190}}, {false, true, false, {140, 180}},
      {false, true, false, {160, 170}}, {false, false, true, {160, 170}},
  };
  for (PointerKind kind : {kTouch, kMouse}) {
    SCOPED_TRACE(kind == kTouch ? "touch" : "mouse");
    ScriptedInput script;
    script.Drag(kind, {100, 200}, {60, -30}, 3);
    EXPECT_EQ(script.remainingFrames(), 5);
    for (const PointerView& want : expected) {
      Frame(script);
      PointerView got = View(kind);
      EXPECT_EQ(got.down, want.down);
      EXPECT_EQ(got.held, want.held);
      EXPECT_EQ(got.up, want.up);
      EXPECT_EQ(got.position, want.position);
    }
    // The script is done as soon as its last frame has been handed out, while Input still shows
    // the release. One more frame is needed before things are quiet.
    EXPECT_TRUE(script.done());
    if (kind == kTouch) {
      EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    }
    Frame(script);
    EXPECT_TRUE(Quiet());
  }
}

TEST_F(InputTest, ScriptedFingersOverlapWhenPlacedWithAt) {
  ScriptedInput script;
  // Each step starts where the one before it ended: the press is in frame 0, the moves in frames 1
  // and 2, and the release in frame 3. The last argument is the finger.
  script.Press(kTouch, {100, 500}, 0).MoveBy(kTouch, {-40, 0}, 2, 0).Release(kTouch, 0);
  // At(0) goes back to the first frame, so the second finger's steps fall in the same four frames
  // instead of following the first finger's release.
  script.At(0).Press(kTouch, {300, 500}, 1).MoveBy(kTouch, {40, 0}, 2, 1).Release(kTouch, 1);
  Frame(script);
  ASSERT_EQ(Input::touchCount, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frame(script);
  Frame(script);
  ASSERT_EQ(Input::touchCount, 2);
  // Three frames have been played, so both moves are complete: 100 - 40 = 60 and 300 + 40 = 340.
  // The deltas hold only the last of the two steps, 20 each way.
  ExpectTouch(Input::GetTouch(0), 0, TouchPhase::Moved, {60, 500}, {-20, 0});
  ExpectTouch(Input::GetTouch(1), 1, TouchPhase::Moved, {340, 500}, {20, 0});
  Frame(script);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_TRUE(script.done());
}

TEST_F(InputTest, ScriptedKeysWheelAndWaitsTakeTheirFrames) {
  ScriptedInput script;
  // The key press takes 2 frames (down, then up), the wait 2 and the scroll 1, which makes 5.
  script.KeyPress(KeyCode::Escape).Wait(2).Scroll({0, -1});
  EXPECT_EQ(script.remainingFrames(), 5);
  Frame(script);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frame(script);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Frame(script);
  Frame(script);
  EXPECT_EQ(Input::mouseScrollDelta, Vector2(0, 0));
  Frame(script);
  EXPECT_EQ(Input::mouseScrollDelta, Vector2(0, -1));
  EXPECT_TRUE(script.done());
  // Steps queued later start on the coming frame, never in the past.
  script.Tap(kMouse, {7, 7});
  Frame(script);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}
