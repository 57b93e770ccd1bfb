// The window backend's input translation: SDL events to InputFrame events in drawable pixels from
// the bottom-left, small finger ids, keys, and the releases a focus loss sends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/SdlInput.h"

namespace {
// Coordinates are window units counted from the top-left, as SDL reports them. The default `which`
// of 0 marks an ordinary mouse; pass SDL_TOUCH_MOUSEID for an event SDL made from a touch.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Finger positions are fractions of the window, 0 to 1 from the top-left, not pixels. The touch
// device is fixed at 1, so only `id` tells fingers apart here.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  // A 270 x 480 window drawn at twice its size, as on a high-DPI screen.
  void SetUp() override { input.SetSizes(270, 480, 540, 960); }

  // Only the frame is emptied between calls. `input` keeps what is held, so a later Feed can
  // release what an earlier one pressed.
  std::vector<InputEvent> Feed(const std::vector<SDL_Event>& events) {
    frame.Clear();
    for (const SDL_Event& e : events) input.Handle(e, frame);
    return frame.events;
  }

  SdlInput input;
  InputFrame frame;
};

TEST_F(SdlInputTest, MouseButtonsArriveInDrawablePixelsFromTheBottomLeft) {
  auto events = Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0),
                      Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 270, 480)});
  ASSERT_EQ(events.size(), 2u);  // a release of a button not held is dropped
  EXPECT_EQ(events[0].type, InputEventType::PointerDown);
  EXPECT_EQ(events[0].pointer, PointerKind::Mouse);
  EXPECT_EQ(events[0].id, 0);
  // Flipped, then doubled: x is 10 * 2 = 20 and y is (480 - 20) * 2 = 920.
  EXPECT_EQ(events[0].position, (Vector2{20, 920}));
  EXPECT_EQ(events[1].id, 1);
  // The window's bottom-right corner: x is 270 * 2 = 540 and y is (480 - 480) * 2 = 0.
  EXPECT_EQ(events[1].position, (Vector2{540, 0}));
}

TEST_F(SdlInputTest, MouseEventsSdlMadeFromTouchesAreIgnored) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Motion events carry their own `which`, so the mark has to be checked for them separately from
  // buttons.
  motion.motion.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), motion}).empty());
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeSmallIdAndGiveItBackWhenLifted) {
  auto events = Feed({FingerEvent(SDL_FINGERDOWN, 7001, 0.25f, 0.25f), FingerEvent(SDL_FINGERDOWN, 9002, 0.5f, 1),
                      FingerEvent(SDL_FINGERUP, 7001, 0.25f, 0.5f), FingerEvent(SDL_FINGERDOWN, 4003, 1, 0),
                      FingerEvent(SDL_FINGERMOTION, 9002, 0, 0), FingerEvent(SDL_FINGERMOTION, 5555, 0, 0)});
  ASSERT_EQ(events.size(), 5u);  // the motion of a finger that never went down is dropped
  EXPECT_EQ(events[0].id, 0);
  // Fractions scale by the drawable size: 0.25 * 540 = 135 and (1 - 0.25) * 960 = 720.
  EXPECT_EQ(events[0].position, (Vector2{135, 720}));
  EXPECT_EQ(events[1].id, 1);
  EXPECT_EQ(events[1].position, (Vector2{270, 0}));
  EXPECT_EQ(events[2].type, InputEventType::PointerUp);
  EXPECT_EQ(events[2].id, 0);
  EXPECT_EQ(events[3].id, 0);  // reused
  EXPECT_EQ(events[3].pointer, PointerKind::Touch);
  EXPECT_EQ(events[4].type, InputEventType::PointerMove);
  EXPECT_EQ(events[4].id, 1);
}

TEST_F(SdlInputTest, FocusLossReleasesButtonsAndKeysAndCancelsFingersOnce) {
  // One button, one finger and one key are left held. The frame is then cleared so that only the
  // events from ReleaseAll are counted.
  Feed({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), FingerEvent(SDL_FINGERDOWN, 42, 0.5f, 0.5f),
        KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
  frame.Clear();
  input.ReleaseAll(frame);
  ASSERT_EQ(frame.events.size(), 3u);
  EXPECT_EQ(frame.events[0].type, InputEventType::PointerUp);
  EXPECT_EQ(frame.events[0].pointer, PointerKind::Mouse);
  // The release carries the position of the press, (10, 10) in the window: 10 * 2 = 20 and (480 -
  // 10) * 2 = 940.
  EXPECT_EQ(frame.events[0].position, (Vector2{20, 940}));
  EXPECT_EQ(frame.events[1].type, InputEventType::PointerCancel);
  EXPECT_EQ(frame.events[1].id, 0);
  EXPECT_EQ(frame.events[2].type, InputEventType::KeyUp);
  EXPECT_EQ(frame.events[2].key, KeyCode::Escape);
  // The first ReleaseAll must also forget what was held, or this second call would send the
  // releases again.
  frame.Clear();
  input.ReleaseAll(frame);
  EXPECT_TRUE(frame.events.empty());
  // The real releases that follow are not sent a second time.
  EXPECT_TRUE(Feed({Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), KeyEvent(SDL_KEYUP, SDLK_ESCAPE)}).empty());
}

TEST_F(SdlInputTest, KeyRepeatsAreDropped) {
  // The middle event has its repeat flag set and adds nothing, while the key stays held, so its
  // release still arrives.
  auto events = Feed({KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), KeyEvent(SDL_KEYUP, SDLK_SPACE)});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, InputEventType::KeyDown);
  EXPECT_EQ(events[1].type, InputEventType::KeyUp);
}

TEST(SdlInputKeys, SdlKeysMapToEngineKeys) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  // Letters, digits and function keys are checked at both ends of their ranges. Escape and the
  // Android back key share one engine key, and a key with no engine counterpart gives None.
  for (Case c : {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::Escape}, Case{SDLK_a, KeyCode::A},
                 Case{SDLK_z, KeyCode::Z}, Case{SDLK_0, KeyCode::Alpha0}, Case{SDLK_9, KeyCode::Alpha9},
                 Case{SDLK_F1, KeyCode::F1}, Case{SDLK_F12, KeyCode::F12}, Case{SDLK_KP_ENTER, KeyCode::Return},
                 Case{SDLK_RALT, KeyCode::RightAlt}, Case{SDLK_CAPSLOCK, KeyCode::None}})
    EXPECT_EQ(SdlInput::Key(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}
}  // namespace
