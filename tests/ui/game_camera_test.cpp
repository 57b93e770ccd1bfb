// The field camera: framing 9 x 9 and 12 x 12 boards on portrait and landscape screens clear of the play
// screen's display, the flights in and out in real time, reframing on a screen change, and the background
// picture's overhang.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "content/FieldHud.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "session/FieldBackground.h"
#include "session/GameCamera.h"
#include "support/BoardScene.h"
#include "ui/UIAssistant.h"

namespace {
// Length of one step; at this rate the 180 steps that Fly allows make 3 s.
constexpr float kFrame = 1.f / 60;

class GameCameraTest : public testing::Test {
 protected:
  // Screen and LevelProfile::main are static, so a value left here would carry over into the next
  // test. The board member is released only with the fixture, after the scene is already gone.
  void TearDown() override {
    Scene::Teardown();
    LevelProfile::main = nullptr;
    Screen::width = savedWidth;
    Screen::height = savedHeight;
  }

  // Fires the notification by hand, so no frame has to pass: subscribers have reacted by the time
  // this returns.
  static void SetScreen(int w, int h) {
    Screen::width = w;
    Screen::height = h;
    UIAssistant::onScreenResize.Invoke();
  }
  // The game scene's camera object: hidden above the board until the first flight.
  static GameCamera* MakeCamera() {
    GameObject* go = GameObject::Create("MainCamera");
    go->tag = "MainCamera";
    go->transform.localPosition = GameCamera::hiddenPosition;
    // 6 differs from every size in framings (the closest is 5.92), so a test can tell an untouched
    // camera from a framed one.
    go->AddComponent<Camera>()->orthographicSize = 6;
    return go->AddComponent<GameCamera>();
  }
  // ASSERT_GE needs a function that returns void, and a failure leaves only this helper, not the
  // test that called it.
  void BuildBoard(int w, int h) {
    board = std::make_unique<BoardScene>();
    ASSERT_GE(board->Build(BoardScene::NewLevel(w, h)), 0);
  }
  // Runs the flight to its end in real frames; returns the real seconds it took, or -1 after 3 s.
  static float Fly(GameCamera* camera, Routine flight) {
    RoutineHandle running = camera->StartRoutine(std::move(flight));
    int frames = 0;
    while (running.IsRunning()) {
      // A flight that ends at once gives 0 and a stuck one gives -1, so callers test for a result
      // above 0 to rule out both.
      if (frames == 180) return -1;
      Scene::Step(kFrame);
      frames++;
    }
    return static_cast<float>(frames) * kFrame;
  }
  static Vector3 Position(const GameCamera* camera) { return camera->transform().position(); }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  std::unique_ptr<BoardScene> board;
  // Read when the fixture is constructed, before the test body changes the screen.
  int savedWidth = Screen::width, savedHeight = Screen::height;
};

struct Framing {
  int boardW, boardH, screenW, screenH;
  float size;
  Vector3 position;
};
// The size is 0.37 per cell of the board, multiplied in portrait by height / width: 9 cells give
// 3.33 in landscape and 5.92 in portrait. The shift is a fraction of the view: -0.034 of the size
// downwards in portrait, -0.375 of size times width / height to the left in landscape. For 12
// cells that makes y -0.268 and x -2.96.
const Framing framings[] = {
    {9, 9, 1080, 1920, 9 * 0.37f * 1920 / 1080, {0, -0.034f * 9 * 0.37f * 1920 / 1080, -10}},  // 5.92, y -0.201
    {9, 9, 1920, 1080, 3.33f, {-0.375f * 3.33f * 1920 / 1080, 0, -10}},                        // x -2.22
    {12, 12, 1080, 1920, 12 * 0.37f * 1920 / 1080, {0, -0.034f * 12 * 0.37f * 1920 / 1080, -10}},
    {12, 12, 1920, 1080, 12 * 0.37f, {-0.375f * 12 * 0.37f * 1920 / 1080, 0, -10}},
};

// Screen pixels the cells of the board cover: every slot's cell, corner by corner.
struct ScreenBox {
  // Starts inside out, so the first corner measured replaces all four limits.
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};
ScreenBox BoardOnScreen(const Camera& cam) {
  ScreenBox box;
  for (const auto& [key, slot] : Slot::all) {
    Vector3 centre = slot->transform().position();
    // Each slot counts as a 0.7 x 0.7 square around its centre, so the outer cells are measured to
    // their edges and not to their middles.
    for (float dx : {-0.35f, 0.35f})
      for (float dy : {-0.35f, 0.35f}) {
        Vector3 p = cam.WorldToScreenPoint(centre + Vector3(dx, dy, 0));
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
      }
  }
  return box;
}
}  // namespace

TEST_F(GameCameraTest, FramesEveryBoardOnScreenAndClearOfTheDisplay) {
  for (const Framing& f : framings) {
    SCOPED_TRACE(testing::Message() << f.boardW << "x" << f.boardH << " on " << f.screenW << "x" << f.screenH);
    // Set before the camera and the display are created, so no resize notification is needed here.
    Screen::width = f.screenW;
    Screen::height = f.screenH;
    GameCamera* camera = MakeCamera();
    BuildBoard(f.boardW, f.boardH);
    // Without slots the box would stay inside out and every comparison below would pass, so the
    // count is asserted first.
    ASSERT_EQ(Slot::all.Count(), static_cast<size_t>(f.boardW * f.boardH));
    // The play screen's display, laid out on a canvas as the game does.
    GameObject* canvas = GameObject::Create("UI");
    canvas->AddComponent<Canvas>();
    BuildFieldHud(GameObject::Create("Field", &canvas->transform));

    // The target size is known from board and screen before any flight, while the camera still
    // waits at its hidden position.
    EXPECT_NEAR(camera->GetTargetSize(), f.size, 1e-3f);
    ASSERT_GT(Fly(camera, camera->ShowFieldRoutine()), 0);
    const Camera& cam = *camera->cam.Get();
    EXPECT_NEAR(cam.orthographicSize, f.size, 1e-3f);
    ExpectNear(Position(camera), f.position, 1e-3f);

    ScreenBox onScreen = BoardOnScreen(cam);
    EXPECT_GE(onScreen.left, 0);
    EXPECT_GE(onScreen.bottom, 0);
    EXPECT_LE(onScreen.right, static_cast<float>(f.screenW));
    EXPECT_LE(onScreen.top, static_cast<float>(f.screenH));

    bool landscape = f.screenW > f.screenH;
    GameObject* layout = GameObject::FindAny(landscape ? "Landscape" : "Portrait");
    ASSERT_NE(layout, nullptr);
    Vector3 hud[4];
    // Corner 0 is the lower left and corner 2 the upper right. They are compared directly with the
    // board's screen pixels: the right edge of a panel at the left, the lower edge of a panel at
    // the top.
    layout->transform.Find("Panel")->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(hud);
    if (landscape)
      EXPECT_LE(hud[2].x, onScreen.left) << "the display at the left reaches over the board";
    else
      EXPECT_GE(hud[0].y, onScreen.top) << "the display at the top reaches down over the board";
    // Each case needs a scene of its own: a leftover camera, layout or slot would be found again
    // by the next one.
    Scene::Teardown();
  }
}

TEST_F(GameCameraTest, FlightsEndAtTheirTargetsInRealTimeWhileTheGameClockStands) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);
  // With the game clock at 0, a flight paced by game time would never end, and the loop below
  // would run to its limit of 180 frames.
  Time::timeScale = 0;
  const double gameTime = Time::time;
  const Framing& f = framings[0];

  // Started by hand instead of through Fly, because the next checks look at the state before the
  // first frame.
  RoutineHandle show = camera->StartRoutine(camera->ShowFieldRoutine());
  EXPECT_TRUE(camera->playing);
  EXPECT_NEAR(camera->cam->orthographicSize, f.size, 1e-3f) << "the size is set as the flight starts";
  EXPECT_GT(Position(camera).y, 9) << "the flight starts from above";
  int frames = 0;
  while (show.IsRunning() && frames < 180) {
    Scene::Step(kFrame);
    frames++;
  }
  // Slow at both ends and fast in the middle: about 0.8 s.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.8f, 0.1f);
  ExpectNear(Position(camera), f.position, 1e-5f);
  EXPECT_EQ(Time::time, gameTime) << "no game time passed";

  float hide = Fly(camera, camera->HideFieldRoutine());
  EXPECT_NEAR(hide, 0.8f, 0.1f);
  EXPECT_FALSE(camera->playing);
  EXPECT_EQ(Position(camera), GameCamera::hiddenPosition);
  EXPECT_NEAR(camera->cam->orthographicSize, f.size, 1e-3f) << "hiding keeps the size";
}

TEST_F(GameCameraTest, ASecondShowIsIgnoredAndAHideDuringTheShowHasTheLastWord) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);

  camera->ShowField();
  // 20 frames are a third of a second, well inside a flight of about 0.8 s.
  for (int i = 0; i < 20; i++) Scene::Step(kFrame);
  float halfway = Position(camera).y;
  camera->ShowField();
  Scene::Step(kFrame);
  // The camera comes down during a show, so its height must keep falling; a restart would lift it
  // again.
  EXPECT_LT(Position(camera).y, halfway) << "the flight went on instead of starting again";

  camera->HideField();
  // 2 s are enough even if the rest of the show and the whole way back run one after the other.
  for (int i = 0; i < 120; i++) Scene::Step(kFrame);
  EXPECT_FALSE(camera->playing);
  EXPECT_EQ(Position(camera), GameCamera::hiddenPosition);
}

TEST_F(GameCameraTest, StartingALevelFliesTheCameraInOnceTheBoardIsBuilt) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  board = std::make_unique<BoardScene>();
  LevelProfile::main = BoardScene::NewLevel(9, 9);
  board->field->StartLevel();
  EXPECT_FALSE(camera->playing) << "not while the board is being built";
  // Stops at the first frame in which the flight has begun; all 81 slots of the 9 x 9 board must
  // exist by then.
  ASSERT_TRUE(BoardScene::StepUntil([camera] { return camera->playing; }));
  EXPECT_EQ(Slot::all.Count(), 81u);
  // One second, longer than the flight.
  BoardScene::Frames(60);
  ExpectNear(Position(camera), framings[0].position, 1e-5f);
}

TEST_F(GameCameraTest, AWaitOnAFlightThatDoesNotRunEndsAtOnce) {
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);
  // The camera is already hidden, so there is nothing to fly; the handle is finished as soon as it
  // is returned. The same holds below for a show of a shown board.
  EXPECT_FALSE(camera->StartRoutine(camera->HideFieldRoutine()).IsRunning());
  ASSERT_GT(Fly(camera, camera->ShowFieldRoutine()), 0);
  EXPECT_FALSE(camera->StartRoutine(camera->ShowFieldRoutine()).IsRunning());
}

TEST_F(GameCameraTest, TurningTheScreenReframesAShownBoardAtOnceAndAHiddenOneNot) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);

  SetScreen(1920, 1080);
  // playingPosition holds the unscaled fractions for the new orientation. They are updated even
  // while hidden, so that the next flight goes to the right place.
  EXPECT_EQ(camera->playingPosition, Vector3(-0.375f, 0, -10));
  EXPECT_EQ(Position(camera), GameCamera::hiddenPosition);
  EXPECT_EQ(camera->cam->orthographicSize, 6) << "hidden: the camera is left as it is";

  ASSERT_GT(Fly(camera, camera->ShowFieldRoutine()), 0);
  ExpectNear(Position(camera), framings[1].position, 1e-3f);
  // No frame is stepped before the checks, so size and position have to change inside the
  // notification itself.
  SetScreen(1080, 1920);
  EXPECT_EQ(camera->playingPosition, Vector3(0, -0.034f, -10));
  EXPECT_NEAR(camera->cam->orthographicSize, framings[0].size, 1e-3f);
  ExpectNear(Position(camera), framings[0].position, 1e-3f);
}

TEST_F(GameCameraTest, TheBackgroundOverhangsTheSidesItIsTooLongFor) {
  GameObject* canvas = GameObject::Create("UI");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("FieldBackground", &canvas->transform);
  go->AddComponent<Image>();
  RectTransform* rect = go->GetComponent<RectTransform>();
  // Stretched over the whole canvas with no offsets, so any later offset is the overhang alone: a
  // negative offsetMin reaches past the left or bottom edge, a positive offsetMax past the right
  // or top.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};

  SetScreen(1920, 1080);
  go->AddComponent<FieldBackground>();
  EXPECT_EQ(go->GetComponent<Image>()->sprite, "") << "without a picture nothing changes";
  EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));

  FieldBackground::background = {"background_forest", 800, 600};  // 4:3
  // Switching the object off and on makes the component take up the picture that was set after it
  // was added.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(go->GetComponent<Image>()->sprite, "background_forest");
  EXPECT_EQ(rect->offsetMin(), Vector2(0, -600)) << "narrower than 16:9: over the top and bottom";
  EXPECT_EQ(rect->offsetMax(), Vector2(0, 600));

  // The notification alone moves the overhang to the other axis, and the offsets of the first axis
  // return to 0.
  SetScreen(1080, 1920);
  EXPECT_EQ(rect->offsetMin(), Vector2(-600, 0)) << "wider than 9:16: over the sides";
  EXPECT_EQ(rect->offsetMax(), Vector2(600, 0));
}
