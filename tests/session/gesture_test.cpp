// Pointer gestures on the board, played through the headless backend and the camera's screen mapping: how
// far and in which direction a drag must go, presses the interface takes, and the slot under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/ContentAssistant.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "session/ControlAssistant.h"
#include "session/SwapFixture.h"

namespace {
constexpr PointerKind kMouse = PointerKind::Mouse;
constexpr PointerKind kTouch = PointerKind::Touch;

// The centre dragged up lines up the top row and is kept; dragged right it makes nothing.
const std::vector<std::string> kRows = {
    "RBR",
    "GRY",
    "BGP",
};

const char* KindName(PointerKind kind) { return kind == kMouse ? "mouse" : "touch"; }
}  // namespace

class GestureTest : public SwapFixture {
 protected:
  void TearDown() override {
    SwapFixture::TearDown();
    Input::simulateMouseWithTouches = true;  // a platform setting, kept across scenes
  }

  // The board with the slot template's click boxes, a camera over it and the input; touch on a phone.
  void Launch(PointerKind kind, const std::vector<std::string>& rows = kRows) {
    pointer = kind;
    if (kind == kTouch) {
      HeadlessSettings phone;
      phone.platform = RuntimePlatform::Android;
      phone.touchSupported = true;
      MakeBackend(phone);
    }
    Board(rows);
    for (const auto& [key, slot] : Slot::all) slot->gameObject()->AddComponent<BoxCollider2D>()->size = {0.7f, 0.7f};
    GameObject* eye = GameObject::Create("MainCamera");
    eye->tag = "MainCamera";
    eye->transform.localPosition = {0, 0, -10};
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 3;
    control = GameObject::Create("ControlAssistant")->AddComponent<ControlAssistant>();
    control->controlCamera = camera;
    GameObject::Create("ContentAssistant")->AddComponent<ContentAssistant>()->Register("SelectionRing", [] {
      return GameObject::Create("SelectionRing");
    });
  }

  Vector2 ScreenOf(int x, int y) const { return camera->WorldToScreenPoint(SlotPosition(x, y)); }

  // Presses on the slot at (x, y), drags by `delta` pixels over four frames, lets go, and lets any swap end.
  void Drag(int x, int y, Vector2 delta) { DragFrom(ScreenOf(x, y), delta); }
  void DragFrom(Vector2 from, Vector2 delta) {
    backend->input.Drag(pointer, from, delta, 4);
    RunScript();
  }
  void RunScript() {
    ASSERT_TRUE(StepUntil([this] { return backend->input.done(); }, 60));
    ASSERT_TRUE(SwapsEnd());
  }

  // The hook's calls, recorded instead of swapping.
  void Record() {
    calls.clear();
    ControlAssistant::swap = [this](Chip* chip, Side side) { calls.push_back({chip, side}); };
  }
  std::vector<Side> CalledSides(Chip* expectedChip) const {
    std::vector<Side> sides;
    for (const auto& [chip, side] : calls) {
      EXPECT_EQ(chip, expectedChip);
      sides.push_back(side);
    }
    return sides;
  }

  // A button covering the whole screen, in front of the board.
  static GameObject* ScreenButton() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Button", &canvas->transform);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    return go;
  }

  PointerKind pointer = kMouse;
  Camera* camera = nullptr;
  ControlAssistant* control = nullptr;
  std::vector<std::pair<Chip*, Side>> calls;
};

TEST_F(GestureTest, ADragSwapsOnlyWhenLongerThanFivePercentOfTheScreenHeight) {
  struct Case {
    PointerKind kind;
    float pixels;
    bool swaps;
  };
  // 5 % of 1920 pixels is 96.
  const Case cases[] = {{kMouse, 95, false}, {kMouse, 97, true}, {kTouch, 95, false}, {kTouch, 97, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(static_cast<int>(c.pixels)) + " px");
    NextCase();
    Launch(c.kind);
    ASSERT_EQ(Screen::height, 1920);
    Chip* centre = At(1, 1);
    const int events = session->eventCount, moves = session->movesCount;
    Drag(1, 1, {0, c.pixels});
    EXPECT_EQ(At(1, 2) == centre, c.swaps);
    EXPECT_EQ(session->eventCount, events + (c.swaps ? 1 : 0));
    EXPECT_EQ(session->movesCount, moves - (c.swaps ? 1 : 0));
  }
}

TEST_F(GestureTest, TheDragPicksEachSideWithinFortyFiveDegreesTopAndBottomFirst) {
  struct Case {
    const char* name;
    Vector2 delta;
    std::vector<Side> sides;
  };
  const Case cases[] = {
      {"30 degrees above right", {129.9f, 75}, {Side::Right}},
      {"just under 45 degrees above right", {100, 96}, {Side::Right}},
      {"just over 45 degrees above right", {96, 100}, {Side::Top}},
      {"exactly up-right", {120, 120}, {Side::Top, Side::Right}},
      {"exactly down-left", {-120, -120}, {Side::Bottom, Side::Left}},
      {"straight down", {0, -150}, {Side::Bottom}},
      {"left, a little up", {-150, 20}, {Side::Left}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Launch(kMouse);
    Record();
    Drag(1, 1, c.delta);
    EXPECT_EQ(CalledSides(At(1, 1)), c.sides);  // once per gesture, however far it goes on
  }
}

TEST_F(GestureTest, ADiagonalDragSwapsWithTheTopNeighbourAndTheSecondSideIsRefused) {
  Launch(kMouse);
  Chip* centre = At(1, 1);
  Chip* right = At(2, 1);
  const int events = session->eventCount, moves = session->movesCount;
  const size_t mark = SoundMark();
  Drag(1, 1, {120, 120});
  EXPECT_EQ(At(1, 2), centre);
  EXPECT_EQ(At(2, 1), right);
  EXPECT_EQ(session->eventCount, events + 1);
  EXPECT_EQ(session->movesCount, moves - 1);
  EXPECT_EQ(SoundsSince(mark), Names{"SwapSuccess"});
}

TEST_F(GestureTest, ADragTowardsNoChipDoesNothing) {
  const std::vector<std::string> rows = {
      "RB.",
      "GRY",
      "BGP",
  };
  struct Case {
    const char* name;
    int x, y;
    Vector2 delta;
  };
  const Case cases[] = {
      {"towards an empty slot", 1, 2, {150, 0}},
      {"off the board's edge", 0, 0, {-150, 0}},
      {"off the board's bottom", 1, 0, {0, -150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Launch(kMouse, rows);
    const std::vector<std::string> before = Picture();
    const int events = session->eventCount;
    const size_t mark = SoundMark();
    Drag(c.x, c.y, c.delta);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(session->eventCount, events);
    EXPECT_TRUE(SoundsSince(mark).empty());
  }
}

TEST_F(GestureTest, APressOnTheInterfaceStartsNoGesture) {
  for (PointerKind kind : {kMouse, kTouch}) {
    SCOPED_TRACE(KindName(kind));
    NextCase();
    Launch(kind);
    // A finger then does not drive the mouse as well, so only its own pointer id can tell it is on a control.
    Input::simulateMouseWithTouches = kind == kMouse;
    Record();
    GameObject* button = ScreenButton();
    Step();  // the interface is hit-tested as it was last laid out
    Drag(1, 1, {0, 150});
    EXPECT_TRUE(calls.empty());
    button->SetActive(false);
    Drag(1, 1, {0, 150});
    EXPECT_EQ(CalledSides(At(1, 1)), std::vector<Side>{Side::Top});
  }
}

TEST_F(GestureTest, APressOffTheBoardEndsTheGestureOfAnEarlierPress) {
  Launch(kMouse);
  Record();
  backend->input.Tap(kMouse, ScreenOf(1, 1));
  RunScript();
  DragFrom({10, 10}, {0, 150});  // far from every slot
  EXPECT_TRUE(calls.empty());
}

TEST_F(GestureTest, NothingIsRecognisedWhileTheGameIsPaused) {
  Launch(kMouse);
  Record();
  Time::timeScale = 0;
  Drag(1, 1, {0, 150});
  EXPECT_TRUE(calls.empty());
  Time::timeScale = 1;
  Drag(1, 1, {0, 150});
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GestureTest, TheInputTakesOverTheSwapHookAndKeepsTheScreenOn) {
  for (PointerKind kind : {kMouse, kTouch}) {
    SCOPED_TRACE(KindName(kind));
    NextCase();
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
    Launch(kind);
    EXPECT_EQ(ControlAssistant::main, control);
    EXPECT_EQ(control->isMobilePlatform, kind == kTouch);
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::NeverSleep);
    // The hook is the chip's swap: called by hand it starts the swap with the top neighbour.
    ControlAssistant::swap(At(1, 1), Side::Top);
    EXPECT_TRUE(animation->swaping);
    ASSERT_TRUE(SwapsEnd());
  }
}

TEST_F(GestureTest, TheSlotUnderThePointerIsTheFirstTouchsOrTheMouses) {
  Launch(kMouse);
  backend->input.MoveTo(kMouse, ScreenOf(2, 0), 1);
  Step();
  EXPECT_EQ(control->GetSlotFromTouch(), Slot::GetSlot(2, 0));
  backend->input.MoveTo(kMouse, {10, 10}, 1);
  Step();
  EXPECT_EQ(control->GetSlotFromTouch(), nullptr);

  NextCase();
  Launch(kTouch);
  EXPECT_EQ(control->GetSlotFromTouch(), nullptr);  // no finger down
  backend->input.Press(kTouch, ScreenOf(0, 2));
  Step();
  EXPECT_EQ(control->GetSlotFromTouch(), Slot::GetSlot(0, 2));
  backend->input.Release(kTouch);
  Step(2);
  EXPECT_EQ(control->GetSlotFromTouch(), nullptr);
}

TEST_F(GestureTest, ATapOnAChipAndThenOnItsNeighbourSwapsThroughTheSameHook) {
  for (PointerKind kind : {kMouse, kTouch}) {
    SCOPED_TRACE(KindName(kind));
    NextCase();
    Launch(kind);
    Chip* centre = At(1, 1);
    backend->input.Tap(kind, ScreenOf(1, 1));
    RunScript();
    EXPECT_EQ(control->selectedChip.Get(), centre) << "the first tap selects";
    Record();
    backend->input.Tap(kind, ScreenOf(1, 2));
    RunScript();
    EXPECT_EQ(CalledSides(centre), std::vector<Side>{Side::Top}) << "the second tap calls the hook once";
    EXPECT_EQ(control->selectedChip.Get(), nullptr);

    // With the real hook the swap is played: up, the top row lines up and is kept.
    ControlAssistant::swap = &Chip::Swap;
    NextCase();
    Launch(kind);
    centre = At(1, 1);
    const int moves = session->movesCount;
    backend->input.Tap(kind, ScreenOf(1, 1)).Wait(2).Tap(kind, ScreenOf(1, 2));
    RunScript();
    EXPECT_EQ(At(1, 2), centre);
    EXPECT_EQ(session->movesCount, moves - 1);
  }
}

TEST_F(GestureTest, ATapElsewhereLetsTheSelectedChipGoAndADragStillSwaps) {
  struct Case {
    const char* name;
    int x, y;          // the second tap's slot, or -1 for off the board
    bool selectsThat;  // the tapped chip becomes the selected one
  };
  // The chip at (0, 0) is selected first; a tap on a chip that is no neighbour chooses that one instead.
  const Case cases[] = {
      {"off the board", -1, -1, false},
      {"the selected chip again", 0, 0, false},
      {"a chip two cells away", 2, 0, true},
      {"a diagonal neighbour", 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Launch(kMouse);
    Record();
    backend->input.Tap(kMouse, ScreenOf(0, 0));
    RunScript();
    ASSERT_EQ(control->selectedChip.Get(), At(0, 0));
    ASSERT_NE(GameObject::FindAny("SelectionRing"), nullptr) << "the selected chip shows it";
    Vector2 at = c.x < 0 ? ScreenOf(0, 0) + Vector2{0, -400} : ScreenOf(c.x, c.y);
    backend->input.Tap(kMouse, at);
    RunScript();
    EXPECT_TRUE(calls.empty()) << "no swap";
    Chip* expected = c.selectsThat ? At(c.x, c.y) : nullptr;
    EXPECT_EQ(control->selectedChip.Get(), expected);
    Scene::Step(0);  // the old ring goes at the frame's end
    EXPECT_EQ(GameObject::FindAny("SelectionRing") != nullptr, expected != nullptr);
  }
  // A selected chip does not change the drag rule.
  NextCase();
  Launch(kMouse);
  Record();
  backend->input.Tap(kMouse, ScreenOf(0, 0));
  RunScript();
  Drag(1, 1, {0, 150});
  EXPECT_EQ(CalledSides(At(1, 1)), std::vector<Side>{Side::Top});
  EXPECT_EQ(control->selectedChip.Get(), nullptr);
}
