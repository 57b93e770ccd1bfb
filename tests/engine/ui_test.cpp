// The UI toolkit: canvas scaling, rectangle layout in portrait and landscape, hit tests, clicks,
// slider drags, canvas groups, listener safety, cloning and the draw list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {
constexpr PointerKind kTouch = PointerKind::Touch;
constexpr PointerKind kMouse = PointerKind::Mouse;
constexpr float kEps = 1e-3f;

// Sets all five layout values, so no default takes part in a test's numbers. Anchors are fractions
// of the parent's rectangle, position is the offset of the pivot from the anchors, and size is
// added to the span between the anchors. With anchors (0, 1) and (1, 1), a size of (0, 120) is as
// wide as the parent and 120 high.
RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
  RectTransform* rt = RectTransform::Ensure(go);
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

// Anchors in opposite corners with no added size cover the parent exactly, and follow it when it
// is resized.
RectTransform* Stretch(GameObject* go) { return Place(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
}

// Screen pixels of an upright element: lower-left and upper-right corners.
void ExpectCorners(const RectTransform* rt, Vector2 lowerLeft, Vector2 upperRight) {
  Vector3 c[4];
  // Corners come in the order lower-left, upper-left, upper-right, lower-right, so 0 and 2 are
  // opposite each other.
  rt->GetWorldCorners(c);
  ExpectNear(c[0], lowerLeft);
  ExpectNear(c[1], {lowerLeft.x, upperRight.y});
  ExpectNear(c[2], upperRight);
  ExpectNear(c[3], {upperRight.x, lowerLeft.y});
}

// A 540x960 canvas on a 1080x1920 screen (2 pixels per unit), with two buttons side by side,
// each covered by its label.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  // The screen size is static and shared by the whole test program, so it is put back for tests
  // that run later.
  void TearDown() override {
    Scene::Teardown();
    Screen::width = savedWidth;
    Screen::height = savedHeight;
    Input::simulateMouseWithTouches = true;
  }
  // Also called by Rebuild in the middle of a test, so it resets the click counters and the script
  // as well as the objects. In canvas units A spans x 35 to 235 and B 305 to 505, leaving a gap of
  // 70.
  void Build() {
    Screen::width = 1080;
    Screen::height = 1920;
    clicksA = clicksB = 0;
    script.Clear();
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    a = MakeButton("A", {135, 480}, clicksA);
    b = MakeButton("B", {405, 480}, clicksB);
  }
  // Replaces canvas, a and b, so pointers taken from them before this call must not be used
  // afterwards.
  void Rebuild() {
    Scene::Teardown();
    Build();
  }

  // An element centred at `centre`, in units from its parent's lower-left corner.
  GameObject* Element(const char* name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
    // Without a parent the element goes directly under the canvas, after the children already
    // there, and so in front of them.
    GameObject* go = GameObject::Create(name, &(parent ? parent : canvas->gameObject())->transform);
    Place(go, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
    return go;
  }
  Button* MakeButton(const char* name, Vector2 centre, int& clicks, GameObject* parent = nullptr) {
    GameObject* go = Element(name, centre, {200, 100}, parent);
    go->AddComponent<Image>("button");
    auto* button = go->AddComponent<Button>();
    // The counter is held by reference and must live for as long as the button can be clicked.
    button->onClick.AddListener([&clicks] { ++clicks; });
    GameObject* label = GameObject::Create(std::string(name) + "Label", &go->transform);
    // The label covers the whole button, so a pointer lands on the text and the click has to find
    // its way up to the Button on the parent.
    Stretch(label);
    label->AddComponent<Text>(name);
    return button;
  }
  // Holds only at a scale factor of 2, which both 1080x1920 and 1920x1080 give with the default
  // match.
  static Vector2 Px(Vector2 canvasPoint) { return canvasPoint * 2; }
  // The midpoint of two opposite corners is the centre for turned and scaled elements too. The
  // result is in screen pixels, ready for the script.
  static Vector2 CentreOf(const Component* c) {
    Vector3 corners[4];
    c->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return (Vector2(corners[0]) + Vector2(corners[2])) / 2;
  }

  // The order matters: the script fills the frame, Input takes it over, the event system acts on
  // that input, and only then does the scene advance.
  void Frame() {
    script.NextFrame(frame);
    Input::BeginFrame(frame);
    EventSystem::Process();
    Scene::Step(1.f / 60);
  }
  // Runs the script to its end, and one frame more so every touch has gone.
  void Play() {
    while (!script.done()) Frame();
    Frame();
  }

  // Initialised when the fixture is constructed, which is before SetUp overwrites the screen size.
  int savedWidth = Screen::width, savedHeight = Screen::height;
  Canvas* canvas = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
  int clicksA = 0, clicksB = 0;
  ScriptedInput script;
  InputFrame frame;
};

const char* KindName(PointerKind k) { return k == kTouch ? "touch" : "mouse"; }
}  // namespace

// Layout

TEST_F(UiTest, CanvasScaleFollowsTheScreenAndTheMatchFactor) {
  struct Case {
    int width, height;
    float match, scale;
  };
  // Against 540x960, a 1920x1080 screen has a width ratio of 32/9 and a height ratio of 1.125.
  // Match 0 takes the first and 1 the second. At 0.5 the result is their geometric mean, the root
  // of 32/9 * 1.125 = 4, which is 2; a plain average would give about 2.34.
  const Case cases[] = {
      {1080, 1920, 0.5f, 2}, {540, 960, 0, 1},          {720, 1280, 1, 4.f / 3},
      {1920, 1080, 0, 32.f / 9}, {1920, 1080, 1, 1.125f}, {1920, 1080, 0.5f, 2},  // landscape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::width = c.width;
    Screen::height = c.height;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, kEps);
    // The rectangle is in canvas units, so it shrinks as the scale grows, while the corners below
    // stay in pixels and span the whole screen.
    Rect r = canvas->rect();
    EXPECT_NEAR(r.width, c.width / c.scale, 0.01f);
    EXPECT_NEAR(r.height, c.height / c.scale, 0.01f);
    ExpectCorners(canvas->GetComponent<RectTransform>(), {0, 0},
                  {static_cast<float>(c.width), static_cast<float>(c.height)});
  }
}

TEST_F(UiTest, AnchorsPivotAndSizePlaceElementsInPortraitAndLandscape) {
  // A HUD bar across the top, a button at the bottom centre, a badge in the lower-right corner.
  auto* hud = Place(GameObject::Create("Hud", &canvas->transform()), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 120});
  // The pivot lies on the same edge as the anchors, so the offset of 40 is the gap between the
  // button's lower edge and the screen's.
  auto* button = Place(GameObject::Create("Play", &canvas->transform()), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40},
                       {200, 80});
  auto* badge = Place(GameObject::Create("Badge", &canvas->transform()), {1, 0}, {1, 0}, {1, 0}, {-16, 16}, {48, 48});
  struct Case {
    const char* name;
    int width, height;
    float hudWidth;
    Vector2 hudLo, hudHi, buttonLo, buttonHi, badgeLo, badgeHi;
  };
  // The portrait canvas is 540x960 units and the landscape one 960x540, both at 2 pixels per unit.
  // The bar's top is 960 - 10 = 950 units, or 1900 px, in portrait and 530 units, or 1060 px, in
  // landscape. The badge's right edge is 540 - 16 = 524 units, or 1048 px, then 944 units, or 1888
  // px.
  const Case cases[] = {
      {"portrait", 1080, 1920, 540, {0, 1660}, {1080, 1900}, {340, 80}, {740, 240}, {952, 32}, {1048, 128}},
      {"landscape", 1920, 1080, 960, {0, 820}, {1920, 1060}, {760, 80}, {1160, 240}, {1792, 32}, {1888, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::width = c.width;
    Screen::height = c.height;
    Rect r = hud->rect();
    // The rectangle is measured from the pivot, here the middle of the top edge, so x starts at
    // minus half the width and y at -120.
    ExpectNear(r.min(), {-c.hudWidth / 2, -120});
    ExpectNear(r.size(), {c.hudWidth, 120});
    ExpectCorners(hud, c.hudLo, c.hudHi);
    ExpectCorners(button, c.buttonLo, c.buttonHi);
    ExpectCorners(badge, c.badgeLo, c.badgeHi);
  }
}

TEST_F(UiTest, NestedElementsFollowTheParentChainAndItsTransform) {
  // A panel inset from the canvas edges, a plain folder object in it, and a child pinned to the
  // panel's lower-right corner.
  GameObject* panelObject = GameObject::Create("Panel", &canvas->transform());
  RectTransform* panel = Stretch(panelObject);
  panel->SetOffsetMin({20, 100});
  panel->SetOffsetMax({-20, -200});
  // The size is the upper offset minus the lower one: -20 - 20 = -40 and -200 - 100 = -300. With a
  // central pivot the position is the midpoint of the two, (0, -50).
  ExpectNear(panel->sizeDelta, {-40, -300});
  ExpectNear(panel->anchoredPosition, {0, -50});
  ExpectNear(panel->offsetMin(), {20, 100});
  ExpectNear(panel->offsetMax(), {-20, -200});
  // The folder gets no RectTransform, so the child's anchors must resolve against the panel above
  // it.
  GameObject* folder = GameObject::Create("Folder", &panelObject->transform);
  auto* child = Place(GameObject::Create("Child", &folder->transform), {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50});

  // The panel covers x 20 to 520 and y 100 to 760. Ten units in from its lower-right corner put
  // the child's right edge at 510 and its lower edge at 110.
  ExpectCorners(child, Px({410, 110}), Px({510, 160}));
  // The panel's own scale acts about its pivot (canvas point 270, 430); its local position is an
  // offset in canvas units on top of the layout.
  panelObject->transform.localScale = {0.5f, 0.5f, 1};
  // Distances from the pivot are halved: 410 lies 140 to the right of 270 and moves to 340, and
  // 110 lies 320 below 430 and moves to 270.
  ExpectCorners(child, Px({340, 270}), Px({390, 295}));
  panelObject->transform.localPosition = {30, 0, 0};
  ExpectCorners(child, Px({370, 270}), Px({420, 295}));
  // Resizing the screen to landscape re-lays the whole chain out at once.
  panelObject->transform.localScale = {1, 1, 1};
  panelObject->transform.localPosition = {0, 0, 0};
  Screen::width = 1920;
  Screen::height = 1080;
  // The canvas is now 960x540, so the panel ends at x 940 and the child's right edge at 930. Its
  // lower edge keeps its distance of 110 from the bottom.
  ExpectCorners(child, Px({830, 110}), Px({930, 160}));
}

TEST_F(UiTest, RotatedAndCollapsedElementsAreHitByTheirShape) {
  GameObject* bar = Element("Bar", {270, 700}, {200, 20});
  bar->AddComponent<Image>();
  // Turned upright, the bar covers x 260 to 280 and y 600 to 800. The first point is inside only
  // because of the turn, and the second would be inside only without it.
  bar->transform.localRotation = 90;
  EXPECT_EQ(EventSystem::Raycast(Px({270, 780})), bar);
  EXPECT_EQ(EventSystem::Raycast(Px({350, 700})), nullptr);
  // A scale of 0 leaves no area and no way to map a point back into the element, so even its
  // centre must miss.
  bar->transform.localScale = {0, 1, 1};
  EXPECT_EQ(EventSystem::Raycast(Px({270, 700})), nullptr);
}

// Clicks

TEST_F(UiTest, PressAndReleaseOnAButtonClickItOnce) {
  for (PointerKind kind : {kTouch, kMouse}) {
    SCOPED_TRACE(KindName(kind));
    // Fresh objects and counters for each kind of pointer, so the mouse run does not add to the
    // clicks of the touch run.
    Rebuild();
    script.Tap(kind, CentreOf(a));
    Play();
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // A finger that wobbles a little still clicks.
    script.Press(kind, CentreOf(a)).MoveBy(kind, {20, 10}, 3).Release(kind);
    // The wobble comes to about 22 px in total, below the drag threshold, and ends on the same
    // button.
    Play();
    EXPECT_EQ(clicksA, 2);
  }
}

TEST_F(UiTest, APressThatLeavesTheButtonOrDragsFarClicksNothing) {
  for (PointerKind kind : {kTouch, kMouse}) {
    SCOPED_TRACE(KindName(kind));
    Rebuild();
    // Goes from the centre of A to the centre of B. The release is over a button, but not the one
    // that was pressed, so neither may count it.
    script.Drag(kind, CentreOf(a), CentreOf(b) - CentreOf(a), 4);
    Play();
    // With B right beside A, a short slide over the shared edge stays within the threshold but
    // still ends on the other button.
    b->GetComponent<RectTransform>()->anchoredPosition = {335, 480};
    // A now ends and B begins at x 235. The slide runs from 230 to 240 units, only 20 px, so the
    // change of button alone must prevent the click.
    script.Drag(kind, Px({230, 480}), {20, 0}, 2);
    Play();
    b->GetComponent<RectTransform>()->anchoredPosition = {405, 480};
    // Out beyond the drag threshold (54 px here) and back: a swipe, not a click.
    script.Press(kind, CentreOf(a)).MoveBy(kind, {80, 0}, 2).MoveBy(kind, {-80, 0}, 2).Release(kind);
    // The pointer ends where it began, so the distance between press and release would be 0. The
    // event system has to remember that the threshold was passed on the way.
    Play();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
  }
}

TEST_F(UiTest, ButtonsThatCannotBeUsedDoNothing) {
  // Each entry disables the button in one way; the second does it from above, through a group on
  // the canvas object.
  const std::pair<const char*, std::function<void(Button*)>> cases[] = {
      {"not interactable", [](Button* b) { b->interactable = false; }},
      {"under a group that is not interactable",
       [](Button* b) { b->transform().parent()->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
      {"component disabled", [](Button* b) { b->SetEnabled(false); }},
      {"object inactive", [](Button* b) { b->gameObject()->SetActive(false); }},
  };
  for (const auto& [name, disable] : cases) {
    SCOPED_TRACE(name);
    Rebuild();
    disable(a);
    script.Tap(kTouch, CentreOf(a));
    Play();
    EXPECT_EQ(clicksA, 0);
    // A direct call does not go through the pointer, so it has to make the same checks itself and
    // report that nothing was clicked.
    EXPECT_FALSE(a->Click());
    EXPECT_EQ(clicksA, 0);
  }
}

TEST_F(UiTest, AGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
  for (bool blocks : {true, false}) {
    SCOPED_TRACE(blocks ? "blocking" : "see-through");
    Rebuild();
    // Created after the buttons, so it lies in front of them and covers the whole canvas.
    GameObject* overlay = GameObject::Create("Overlay", &canvas->transform());
    Stretch(overlay);
    overlay->AddComponent<Image>();
    overlay->AddComponent<CanvasGroup>()->blocksRaycasts = blocks;
    script.Press(kTouch, CentreOf(a));
    // One frame with the finger still down, because the pointer checks below ask about a touch in
    // progress.
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    // Without blocking, the ray passes the overlay and stops at the button's label, the front-most
    // graphic beneath it.
    EXPECT_EQ(EventSystem::Raycast(CentreOf(a)), blocks ? overlay : a->transform().GetChild(0)->gameObject());
    script.Release(kTouch);
    Play();
    EXPECT_EQ(clicksA, blocks ? 0 : 1);
  }
}

TEST_F(UiTest, TheFrontMostElementTakesThePointer) {
  // Both buttons now cover exactly the same area, so only the drawing order decides which one is
  // clicked.
  b->GetComponent<RectTransform>()->anchoredPosition = a->GetComponent<RectTransform>()->anchoredPosition;
  script.Tap(kMouse, CentreOf(a));
  Play();
  EXPECT_EQ(clicksB, 1);  // the later sibling is drawn on top
  // Reversing the order of the siblings must reverse the result, with no change of position.
  a->transform().SetAsLastSibling();
  script.Tap(kMouse, CentreOf(a));
  Play();
  EXPECT_EQ(clicksA, 1);

  // A second canvas, made later, is drawn under the first while its sortingOrder is lower.
  auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
  popup->sortingOrder = -1;
  int clicksC = 0;
  // Lies in the same place on its own canvas, so the two sorting orders decide between A and C.
  MakeButton("C", {135, 480}, clicksC, popup->gameObject());
  script.Tap(kMouse, CentreOf(a));
  Play();
  EXPECT_EQ(clicksA, 2);
  popup->sortingOrder = 1;
  script.Tap(kMouse, CentreOf(a));
  Play();
  EXPECT_EQ(clicksC, 1);
  EXPECT_EQ(clicksA, 2);
}

TEST_F(UiTest, PointerOverAControlCoversRaycastTargetsOnly) {
  GameObject* picture = Element("Picture", {270, 800}, {100, 100});
  // Each change removes the picture from the pointer's reach in one way, and the loop undoes it
  // before the next.
  const std::pair<const char*, std::function<void()>> notOver[] = {
      {"raycastTarget off", [&] { picture->GetComponent<Image>()->raycastTarget = false; }},
      {"image disabled", [&] { picture->GetComponent<Image>()->SetEnabled(false); }},
      {"object inactive", [&] { picture->SetActive(false); }},
      {"under a see-through group", [&] { picture->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"canvas disabled", [&] { canvas->SetEnabled(false); }},
  };
  for (const auto& [name, change] : notOver) {
    SCOPED_TRACE(name);
    picture->SetActive(true);
    canvas->SetEnabled(true);
    if (auto* group = picture->GetComponent<CanvasGroup>()) GameObject::Destroy(group);
    if (auto* old = picture->GetComponent<Image>()) GameObject::Destroy(old);
    // The step has to come before the new Image is added, so that the old Image and group are gone
    // and GetComponent finds the new one.
    Scene::Step(1.f / 60);  // the destroyed components go
    picture->AddComponent<Image>();
    script.MoveTo(kMouse, Px({270, 800}), 1);
    Frame();
    // Shows that the pointer really was over the picture, so the later false results come from the
    // change alone.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    change();
    // Moves 5 units but stays within the picture, which spans x 220 to 320, so the movement cannot
    // explain the result.
    script.MoveTo(kMouse, Px({275, 800}), 1);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(-1));
  }

  // Per finger: finger 0 on a label, finger 1 on empty space; unknown fingers are over nothing.
  picture->SetActive(true);
  canvas->SetEnabled(true);
  script.Press(kTouch, CentreOf(b), 0).At(0).Press(kTouch, Px({270, 300}), 1);
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(5));
  script.Release(kTouch, 0).At(0).Release(kTouch, 1);
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));  // still there in the frame it ends
  // One frame after its end the touch is gone, and its id is over nothing, like an id that was
  // never used.
  Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

// Slider

namespace {
// A 400x40 slider in the canvas centre (screen x 140..940) with a fill and a 20-unit handle.
struct SliderParts {
  // Plain pointers to components owned by the scene, valid until it is torn down.
  Slider* slider;
  RectTransform* fill;
  RectTransform* handle;
};
// The bar is 400 units, or 800 px, wide and centred on a 1080 px screen, so it begins at (1080 -
// 800) / 2 = 140. That is the 140 in the tests' pointer positions.
SliderParts MakeSlider(GameObject* go) {
  Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
  go->AddComponent<Image>("track");
  GameObject* fillArea = GameObject::Create("Fill Area", &go->transform);
  Stretch(fillArea);
  GameObject* fill = GameObject::Create("Fill", &fillArea->transform);
  Stretch(fill);
  fill->AddComponent<Image>();
  GameObject* area = GameObject::Create("Handle Slide Area", &go->transform);
  Stretch(area);
  GameObject* handle = GameObject::Create("Handle", &area->transform);
  // The slider brings both x anchors of the handle together at its value, so this added 20 is the
  // handle's whole width; a size of 0 would leave nothing to grab.
  Stretch(handle)->sizeDelta = {20, 0};
  handle->AddComponent<Image>();
  auto* slider = go->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  return {slider, fill->GetComponent<RectTransform>(), handle->GetComponent<RectTransform>()};
}
}  // namespace

TEST_F(UiTest, DraggingASliderSetsWholeNumberValues) {
  SliderParts s = MakeSlider(GameObject::Create("Volume", &canvas->transform()));
  s.slider->maxValue = 10;
  s.slider->wholeNumbers = true;
  // Set before the listener is added, so this change does not appear in the recorded list.
  s.slider->SetValue(0);
  std::vector<float> changes;
  s.slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  // The positions are given as fractions of the bar: 0.23 stands for 2.3 on the scale of 10, and
  // 0.78 for 7.8, which rounds to 8.
  script.Press(kTouch, {140 + 0.23f * 800, 960}).MoveTo(kTouch, {140 + 0.78f * 800, 960}, 4).Release(kTouch);
  Frame();
  EXPECT_EQ(s.slider->value(), 2);  // 2.3, rounded; the press jumps there
  Play();
  EXPECT_EQ(s.slider->value(), 8);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), 2);
  EXPECT_EQ(changes.back(), 8);
  for (size_t i = 1; i < changes.size(); ++i) {
    // Strictly greater, not equal: a move that rounds to the value already set must not notify the
    // listener again.
    EXPECT_GT(changes[i], changes[i - 1]);
    EXPECT_EQ(changes[i], std::round(changes[i]));
  }
  // A value of 8 out of 10 puts the end of the fill, and both sides of the handle's anchors, at
  // 0.8 of the width.
  EXPECT_NEAR(s.fill->anchorMax.x, 0.8f, kEps);
  EXPECT_NEAR(s.handle->anchorMin.x, 0.8f, kEps);
  EXPECT_NEAR(s.handle->anchorMax.x, 0.8f, kEps);

  // After the release, and while not interactable, the pointer moves nothing.
  script.MoveTo(kMouse, {900, 960}, 2);
  Play();
  s.slider->interactable = false;
  // Starts on the bar, which spans 140 to 940, so only the interactable flag keeps the value at 8.
  script.Drag(kMouse, {300, 960}, {200, 0}, 2);
  Play();
  EXPECT_EQ(s.slider->value(), 8);
}

TEST_F(UiTest, PressingASliderHandleKeepsTheGrabPoint) {
  SliderParts s = MakeSlider(GameObject::Create("Volume", &canvas->transform()));
  s.slider->SetValue(0.5f);  // the handle spans screen x 520..560
  // The handle's centre is at 540, so the press is 16 px off it. Jumping to the pointer would give
  // (556 - 140) / 800 = 0.52 instead of 0.5.
  script.Press(kMouse, {556, 960});
  Frame();
  EXPECT_NEAR(s.slider->value(), 0.5f, kEps);
  script.MoveBy(kMouse, {80, 0}, 2).Release(kMouse);
  Play();
  // 80 px of the 800 px bar add 0.1, and the 16 px between pointer and handle centre must not be
  // added.
  EXPECT_NEAR(s.slider->value(), 0.6f, kEps);
}

// Values and listeners

TEST_F(UiTest, ImageFillAmountStaysWithinZeroAndOne) {
  auto* image = Element("Bar", {0, 0}, {10, 10})->AddComponent<Image>();
  // NaN is the awkward input: every ordered comparison with it is false, so a clamp built from
  // comparisons can let it through. It has to become 0, while infinity is clamped to 1.
  const std::pair<float, float> cases[] = {
      {-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1},
      {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 1},
  };
  for (auto [in, out] : cases) {
    image->SetFillAmount(in);
    EXPECT_EQ(image->fillAmount(), out) << "set to " << in;
  }
}

TEST_F(UiTest, ListenersMayChangeTheListWhileTheEventRuns) {
  UiEvent<> event;
  int first = 0, second = 0, added = 0;
  int firstId = 0;
  // Declared beforehand and captured by reference, because the listener needs its own id, which is
  // known only once AddListener returns.
  firstId = event.AddListener([&] {
    ++first;
    event.RemoveListener(firstId);
    event.AddListener([&] { ++added; });
  });
  event.AddListener([&] { ++second; });
  // The first listener removes itself and adds another during this run; the second must still be
  // called exactly once.
  event.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 0);  // added during the run: called from the next run on
  event.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  // Only one was added, since the listener that adds it removed itself in the first run.
  EXPECT_EQ(added, 1);

  // A listener that clears the list still runs to its end with its own captures intact.
  size_t seen = 0;
  // 64 characters are more than common string types hold in place, so the text is on the heap.
  // Reading the size after the list is cleared would touch freed memory if clearing destroyed the
  // listener that is running.
  event.AddListener([&, tag = std::string(64, 'x')] {
    event.RemoveAllListeners();
    seen = tag.size();
  });
  event.Invoke();
  EXPECT_EQ(seen, 64u);
  EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(UiTest, ClonesStartWithoutHandlersAndSlidersPointIntoTheirOwnTree) {
  GameObject* copy = GameObject::Instantiate(a->gameObject(), &canvas->transform());
  auto* clone = copy->GetComponent<Button>();
  // Moved away from the original, so the tap can hit only the copy. A count of 0 then shows that
  // A's handler did not come along.
  clone->GetComponent<RectTransform>()->anchoredPosition = {270, 200};
  EXPECT_EQ(clone->onClick.listenerCount(), 0);
  EXPECT_EQ(a->onClick.listenerCount(), 1);
  script.Tap(kTouch, CentreOf(clone));
  Play();
  EXPECT_EQ(clicksA, 0);

  SliderParts original = MakeSlider(GameObject::Create("Volume", &canvas->transform()));
  original.slider->SetValue(0.25f);
  // Gives the original a listener, so that the clone's count of 0 below means something.
  original.slider->onValueChanged.AddListener([](float) {});
  GameObject* sliderCopy = GameObject::Instantiate(original.slider->gameObject(), &canvas->transform());
  auto* cloned = sliderCopy->GetComponent<Slider>();
  // Asserted, not just expected, because the following lines go through both references.
  ASSERT_NE(cloned->fillRect.Get(), nullptr);
  ASSERT_NE(cloned->handleRect.Get(), nullptr);
  EXPECT_TRUE(cloned->fillRect->transform().IsChildOf(&sliderCopy->transform));
  EXPECT_TRUE(cloned->handleRect->transform().IsChildOf(&sliderCopy->transform));
  EXPECT_EQ(cloned->onValueChanged.listenerCount(), 0);
  cloned->SetValue(0.75f);
  // Changing the clone moves its own fill and leaves the original at 0.25, so the two do not share
  // a rectangle.
  EXPECT_NEAR(cloned->fillRect->anchorMax.x, 0.75f, kEps);
  EXPECT_NEAR(original.fill->anchorMax.x, 0.25f, kEps);
}

// Drawing

TEST_F(UiTest, DrawListHoldsVisibleGraphicsInDrawOrder) {
  GameObject::Destroy(a->gameObject());
  GameObject::Destroy(b->gameObject());
  // Destroyed objects go with the next step, which must come before the list is built or the
  // fixture's buttons could still be in it.
  Scene::Step(1.f / 60);
  // The canvas made first sorts above the one made second.
  canvas->sortingOrder = 1;
  GameObject* hud = Element("Hud", {270, 900}, {200, 50});
  hud->AddComponent<Image>("panel")->SetFillAmount(0.5f);
  hud->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The centre (100, 25) is the middle of its 200x50 parent, so text and panel share the canvas
  // point (270, 900).
  GameObject* score = Element("Score", {100, 25}, {200, 50}, hud);
  score->AddComponent<Text>("1200")->font = "Comfortaa";
  score->transform.localRotation = 90;
  // This element and the next two must add nothing to the list: a disabled image, one filled to 0,
  // and a text with no characters.
  Element("Hidden", {10, 10}, {5, 5})->AddComponent<Image>()->SetEnabled(false);
  Element("Empty", {10, 10}, {5, 5})->AddComponent<Image>()->SetFillAmount(0);
  Element("Blank", {10, 10}, {5, 5})->AddComponent<Text>();
  auto* background = GameObject::Create("Background")->AddComponent<Canvas>();
  GameObject* bg = GameObject::Create("Bg", &background->transform());
  Stretch(bg);
  bg->AddComponent<Image>("backdrop");

  UiDrawList list;
  list.Build();
  // One item each for the backdrop, the panel and the score. Asserted because the items are read
  // by index below.
  ASSERT_EQ(list.items().size(), 3u);
  const UiDrawItem& back = list.items()[0];
  EXPECT_EQ(back.sprite, "backdrop");
  ExpectNear(back.corners[0], {0, 0});
  ExpectNear(back.corners[2], {1080, 1920});

  const UiDrawItem& panel = list.items()[1];
  EXPECT_EQ(panel.kind, UiDrawKind::Image);
  EXPECT_EQ(panel.sprite, "panel");
  EXPECT_EQ(panel.fillAmount, 0.5f);
  // The image sets no colour of its own, so the 0.5 comes from the group on the same object.
  EXPECT_NEAR(panel.color.a, 0.5f, kEps);
  EXPECT_EQ(panel.sortingOrder, 1);
  // The centre (270, 900) less half of 200x50 gives (170, 875) in canvas units; the list itself
  // holds pixels.
  ExpectNear(panel.corners[0], Px({170, 875}));
  ExpectNear(panel.corners[2], Px({370, 925}));
  ExpectNear(panel.center, Px({270, 900}));
  ExpectNear(panel.size, {400, 100});

  const UiDrawItem& label = list.items()[2];
  EXPECT_EQ(label.kind, UiDrawKind::Text);
  EXPECT_EQ(label.text, "1200");
  EXPECT_EQ(label.font, "Comfortaa");
  EXPECT_NEAR(label.fontSize, 48, kEps);
  EXPECT_NEAR(label.color.a, 0.5f, kEps);  // the group fades its whole subtree
  EXPECT_NEAR(label.rotation, 90, kEps);
  // The size is the one before turning: still 400 wide and 100 high at 90 degrees, because the
  // rotation is passed on separately.
  ExpectNear(label.size, {400, 100});
  ExpectNear(label.center, Px({270, 900}));
}
