// The field camera: framing 9 x 9 and 12 x 12 boards on every window size clear of the play screen's
// display and tool band, the flights in and out in real time, reframing on a screen change, and the background
// picture's overhang.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <memory>
#include <vector>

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
#include "ui/HudLayout.h"
#include "ui/UIAssistant.h"

namespace {
// The real time one frame stands for. The tests count frames and multiply by this to get seconds,
// so 180 frames are 3 seconds.
constexpr float kFrame = 1.f / 60;

// Sets up the camera and a board by hand, without the session. The screen size and the current
// level are static and shared between tests, so whatever a test changes here has to be put back at
// the end.
class GameCameraTest : public testing::Test {
 protected:
  void TearDown() override {
    Scene::Teardown();
    LevelProfile::main = nullptr;
    Screen::width = savedWidth;
    Screen::height = savedHeight;
  }

  // The size is written before the event fires, so listeners that read Screen while handling it
  // get the new values.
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
    // The starting size of 6 is relied on later: the turning test expects to find it untouched
    // while the camera is hidden.
    go->AddComponent<Camera>()->orthographicSize = 6;
    return go->AddComponent<GameCamera>();
  }
  void BuildBoard(int w, int h) {
    board = std::make_unique<BoardScene>();
    // A negative result from Build counts as failure, and the test records it here before anything
    // is framed.
    ASSERT_GE(board->Build(BoardScene::NewLevel(w, h)), 0);
  }
  // Runs the flight to its end in real frames; returns the real seconds it took, or -1 after 3 s.
  static float Fly(GameCamera* camera, Routine flight) {
    // StartRoutine runs the flight up to its first wait at once. A flight with nothing to do has
    // therefore ended before the loop and gives 0 seconds, which is why callers ask for more than
    // 0: that rejects both this case and the -1 of a flight that hangs.
    RoutineHandle running = camera->StartRoutine(std::move(flight));
    int frames = 0;
    while (running.IsRunning()) {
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
  // Read when the fixture is constructed, which is before the test body can change the screen.
  int savedWidth = Screen::width, savedHeight = Screen::height;
};

// Where the show flight ends on the current screen for a board of that size.
Vector3 Framed(const GameCamera& camera) {
  // The playing position is a share of the camera's size, not a place in the world. Sideways it is
  // also scaled by the aspect: at 1080x1920 that is 0.5625, so a share of -0.2 with a size of 8
  // gives x = -0.2 * 8 * 0.5625 = -0.9.
  float s = camera.GetTargetSize();
  const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  return {camera.playingPosition.x * s * aspect, camera.playingPosition.y * s, -10};
}

// A screen-pixel rectangle: left, bottom, right, top.
struct ScreenBox {
  // The limits start inside out, so the first point put through min and max sets all four. A box
  // that was given no point overlaps nothing.
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x =
  // 100 is clear of one starting at x = 100.
  bool Overlaps(const ScreenBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
ScreenBox CellOnScreen(const Camera& cam, const Slot& slot) {
  ScreenBox box;
  Vector3 centre = slot.transform().position();
  for (float dx : {-0.35f, 0.35f})
    for (float dy : {-0.35f, 0.35f}) {
      Vector3 p = cam.WorldToScreenPoint(centre + Vector3(dx, dy, 0));
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y);
      box.top = std::max(box.top, p.y);
    }
  return box;
}
ScreenBox FromRect(const Rect& r) { return {r.xMin(), r.yMin(), r.xMax(), r.yMax()}; }
// Every shown element of the display, as laid out on the canvas.
void CollectDisplay(const GameObject* go, std::vector<ScreenBox>& out) {
  // A switched-off object hides its whole branch, so its children are not visited either.
  if (!go->activeInHierarchy()) return;
  // Only objects with an Image count as covering the board. A plain container adds no box of its
  // own, but its children are still searched.
  if (const RectTransform* rt = go->GetComponent<RectTransform>(); rt && go->GetComponent<Image>()) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right. The canvas corners are compared with
    // the projected cells directly, both being in screen pixels.
    out.push_back({c[0].x, c[0].y, c[2].x, c[2].y});
  }
  for (int i = 0; i < go->transform.childCount(); ++i) CollectDisplay(go->transform.GetChild(i)->gameObject(), out);
}
}  // namespace

// The table of windows, phone to 4K, portrait, square and landscape: every cell of a 12 x 12 and a
// 9 x 9 board on screen and under no part of the display and not in the tool buttons' band.
TEST_F(GameCameraTest, FramesEveryCellOnScreenAndClearOfTheDisplayInEveryWindow) {
  const int screens[][2] = {{360, 640}, {540, 960}, {700, 700}, {900, 800}, {800, 800}, {1280, 720},
                            {1920, 1080}, {3840, 2160}, {1000, 1000}, {820, 800}, {1080, 2400}};
  for (const auto& screen : screens)
    for (int side : {12, 9}) {
      SCOPED_TRACE(testing::Message() << side << "x" << side << " on " << screen[0] << "x" << screen[1]);
      // Set directly, without the resize event, because the camera and the display are only
      // created afterwards and start out with this size.
      Screen::width = screen[0];
      Screen::height = screen[1];
      GameCamera* camera = MakeCamera();
      BuildBoard(side, side);
      // The checks below run once per slot, so a half-built board would pass too easily. There
      // must be 144 slots for side 12 and 81 for side 9.
      ASSERT_EQ(Slot::all.Count(), static_cast<size_t>(side * side));
      GameObject* canvas = GameObject::Create("UI");
      canvas->AddComponent<Canvas>();
      BuildFieldHud(GameObject::Create("Field", &canvas->transform));
      // The cells are projected through the camera where it stands, so the flight has to be over
      // before any of them is measured.
      ASSERT_GT(Fly(camera, camera->ShowFieldRoutine()), 0);
      const Camera& cam = *camera->cam.Get();

      std::vector<ScreenBox> covered;
      CollectDisplay(canvas, covered);
      ASSERT_GT(covered.size(), 5u) << "the display was laid out";
      // The tool band is kept free as an area, so it is added as a rectangle of its own and counts
      // even where no image was collected.
      covered.push_back(FromRect(HudLayout::Current().tools));
      float cellPixels = 0;
      for (const auto& [key, slot] : Slot::all) {
        ScreenBox cell = CellOnScreen(cam, *slot);
        // The value from the last slot visited stands for them all in the size check after the
        // loop.
        cellPixels = cell.right - cell.left;
        EXPECT_TRUE(cell.left >= 0 && cell.bottom >= 0 && cell.right <= screen[0] && cell.top <= screen[1])
            << "cell " << key << " off screen";
        // One overlap ends the test here, which spares the log a message for every further cell.
        for (const ScreenBox& part : covered)
          ASSERT_FALSE(cell.Overlaps(part)) << "cell " << key << " under the display at "
                                            << part.left << "," << part.bottom << "-" << part.right << "," << part.top;
      }
      // Not merely clear: the board uses the room it has, at least a fifth of the shorter side.
      EXPECT_GT(cellPixels * static_cast<float>(side), 0.2f * static_cast<float>(std::min(screen[0], screen[1])));
      // Slots and canvas of this window must be gone before the next one is built, or the next
      // slot count and display would include them.
      Scene::Teardown();
    }
}

namespace {
// The shown images under `go` whose object has one of these names, with their screen rectangles.
void CollectNamed(const GameObject* go, const std::vector<std::string>& names, std::vector<std::pair<std::string, ScreenBox>>& out) {
  // As in the collection above, a hidden parent leaves out everything below it, so the lists hold
  // only what the player can see.
  if (!go->activeInHierarchy()) return;
  if (std::find(names.begin(), names.end(), go->name()) != names.end() && go->GetComponent<Image>()) {
    Vector3 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    // The parent's name goes in front because several objects share a name such as "Icon"; the
    // failure message can then tell them apart.
    std::string parent = go->transform.parent() ? go->transform.parent()->gameObject()->name() : "";
    out.push_back({parent + "/" + go->name(), {c[0].x, c[0].y, c[2].x, c[2].y}});
  }
  for (int i = 0; i < go->transform.childCount(); ++i) CollectNamed(go->transform.GetChild(i)->gameObject(), names, out);
}
}  // namespace

// The goal's icon, the limit's moves or stopwatch icon and the pause button never sit on the score bar's
// stars, in any window and for every limit and goal.
TEST_F(GameCameraTest, TheDisplaysIconsStandClearOfTheStarBar) {
  const int screens[][2] = {{360, 640}, {540, 960}, {700, 700}, {900, 800}, {1280, 720}, {1080, 2400}, {3840, 2160}};
  const std::pair<Limitation, FieldTarget> levels[] = {{Limitation::Moves, FieldTarget::Jelly},
                                                       {Limitation::Time, FieldTarget::Block},
                                                       {Limitation::Time, FieldTarget::SugarDrop}};
  for (const auto& screen : screens)
    for (const auto& [limit, target] : levels) {
      SCOPED_TRACE(testing::Message() << screen[0] << "x" << screen[1] << " target " << static_cast<int>(target));
      Screen::width = screen[0];
      Screen::height = screen[1];
      auto level = BoardScene::NewLevel(9, 9);
      level->limitation = limit;
      level->target = target;
      // No board is built in this test, so the level is made current by hand. That has to come
      // before the display is built, which is to show this limit and goal.
      LevelProfile::main = level;
      GameObject* canvas = GameObject::Create("UI");
      canvas->AddComponent<Canvas>();
      BuildFieldHud(GameObject::Create("Field", &canvas->transform));
      std::vector<std::pair<std::string, ScreenBox>> stars, icons;
      CollectNamed(canvas, {"Empty", "Star"}, stars);
      CollectNamed(canvas, {"Icon", "PauseButton"}, icons);
      // The exact count keeps the test honest: if the stars were renamed or hidden, the loops
      // below would compare nothing and pass.
      ASSERT_EQ(stars.size(), 6u);
      ASSERT_GE(icons.size(), 3u) << "limit, goal and pause";
      for (const auto& [starName, star] : stars)
        for (const auto& [iconName, icon] : icons)
          EXPECT_FALSE(star.Overlaps(icon)) << starName << " under " << iconName;
      Scene::Teardown();
    }
}

TEST_F(GameCameraTest, FlightsEndAtTheirTargetsInRealTimeWhileTheGameClockStands) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);
  // With the game clock stopped, a flight that counted game time would never arrive.
  Time::timeScale = 0;
  const double gameTime = Time::time;
  // The target size and place are worked out before the flight, so the end of the flight is
  // compared with values it had no part in.
  const float size = camera->GetTargetSize();
  const Vector3 framed = Framed(*camera);

  // Started by hand instead of through Fly, because the next checks look at the state after the
  // start and before the first frame.
  RoutineHandle show = camera->StartRoutine(camera->ShowFieldRoutine());
  EXPECT_TRUE(camera->playing);
  EXPECT_NEAR(camera->cam->orthographicSize, size, 1e-3f) << "the size is set as the flight starts";
  EXPECT_GT(Position(camera).y, 9) << "the flight starts from above";
  int frames = 0;
  while (show.IsRunning() && frames < 180) {
    Scene::Step(kFrame);
    frames++;
  }
  // Slow at both ends and fast in the middle: about 0.8 s.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 0.8f, 0.1f);
  ExpectNear(Position(camera), framed, 1e-5f);
  EXPECT_EQ(Time::time, gameTime) << "no game time passed";

  float hide = Fly(camera, camera->HideFieldRoutine());
  EXPECT_NEAR(hide, 0.8f, 0.1f);
  EXPECT_FALSE(camera->playing);
  // Compared exactly: the flight has to finish on the hidden position itself and not merely close
  // to it.
  EXPECT_EQ(Position(camera), GameCamera::hiddenPosition);
  EXPECT_NEAR(camera->cam->orthographicSize, size, 1e-3f) << "hiding keeps the size";
}

TEST_F(GameCameraTest, ASecondShowIsIgnoredAndAHideDuringTheShowHasTheLastWord) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);

  camera->ShowField();
  // 20 frames are a third of a second, which is well inside a flight of about 0.8 seconds.
  for (int i = 0; i < 20; i++) Scene::Step(kFrame);
  float halfway = Position(camera).y;
  camera->ShowField();
  Scene::Step(kFrame);
  // A restarted flight would have put the camera back up at the top, so a lower position after one
  // more frame shows that the first flight went on.
  EXPECT_LT(Position(camera).y, halfway) << "the flight went on instead of starting again";

  camera->HideField();
  // Two seconds are enough for both flights, so a show still running beside the hide would have
  // had time to leave the camera over the board.
  for (int i = 0; i < 120; i++) Scene::Step(kFrame);
  EXPECT_FALSE(camera->playing);
  EXPECT_EQ(Position(camera), GameCamera::hiddenPosition);
}

TEST_F(GameCameraTest, StartingALevelFliesTheCameraInOnceTheBoardIsBuilt) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  board = std::make_unique<BoardScene>();
  // StartLevel is given no level, so the current one is set first.
  LevelProfile::main = BoardScene::NewLevel(9, 9);
  board->field->StartLevel();
  EXPECT_FALSE(camera->playing) << "not while the board is being built";
  ASSERT_TRUE(BoardScene::StepUntil([camera] { return camera->playing; }));
  // Checked at the moment the camera starts to play: by then all 9 x 9 slots must exist, since the
  // framing depends on the board.
  EXPECT_EQ(Slot::all.Count(), 81u);
  BoardScene::Frames(60);
  ExpectNear(Position(camera), Framed(*camera), 1e-5f);
}

TEST_F(GameCameraTest, AWaitOnAFlightThatDoesNotRunEndsAtOnce) {
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);
  // The camera begins hidden, so there is nothing to hide. The routine must end within the start
  // call, or whoever waits on it would be held up.
  EXPECT_FALSE(camera->StartRoutine(camera->HideFieldRoutine()).IsRunning());
  ASSERT_GT(Fly(camera, camera->ShowFieldRoutine()), 0);
  // The same for showing a board that is already shown.
  EXPECT_FALSE(camera->StartRoutine(camera->ShowFieldRoutine()).IsRunning());
}

TEST_F(GameCameraTest, TurningTheScreenReframesAShownBoardAtOnceAndAHiddenOneNot) {
  SetScreen(1080, 1920);
  GameCamera* camera = MakeCamera();
  BuildBoard(9, 9);
  // Taken while the camera is still hidden, as these values follow from the screen and the board
  // alone. They are the yardstick for the return to portrait at the end.
  const Vector3 portraitFraming = camera->playingPosition;
  const float portraitSize = camera->GetTargetSize();
  const Vector3 portraitPlace = Framed(*camera);

  SetScreen(1920, 1080);
  EXPECT_LT(camera->playingPosition.x, 0) << "landscape: the board moves right of the display at the left";
  EXPECT_EQ(Position(camera), GameCamera::hiddenPosition);
  EXPECT_EQ(camera->cam->orthographicSize, 6) << "hidden: the camera is left as it is";

  // The flight is made in landscape, so it must use the framing worked out after the turn and not
  // the portrait one.
  ASSERT_GT(Fly(camera, camera->ShowFieldRoutine()), 0);
  ExpectNear(Position(camera), Framed(*camera), 1e-3f);
  // No frame is stepped after this call, so the checks below hold only if the resize event itself
  // moves the camera and sets its size.
  SetScreen(1080, 1920);
  EXPECT_EQ(camera->playingPosition, portraitFraming);
  EXPECT_NEAR(camera->cam->orthographicSize, portraitSize, 1e-3f);
  ExpectNear(Position(camera), portraitPlace, 1e-3f);
}

TEST_F(GameCameraTest, TheBackgroundOverhangsTheSidesItIsTooLongFor) {
  GameObject* canvas = GameObject::Create("UI");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("FieldBackground", &canvas->transform);
  go->AddComponent<Image>();
  RectTransform* rect = go->GetComponent<RectTransform>();
  // Anchors at opposite corners with no extra size make the picture fill the canvas exactly, so
  // any offset seen later is the overhang.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};

  SetScreen(1920, 1080);
  go->AddComponent<FieldBackground>();
  EXPECT_EQ(go->GetComponent<Image>()->sprite, "") << "without a picture nothing changes";
  EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));

  FieldBackground::background = {"background_forest", 800, 600};  // 4:3
  // The picture was set after the component had started, so the object is switched off and on to
  // make it take the new one.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(go->GetComponent<Image>()->sprite, "background_forest");
  // The picture is 800/600 = 1.33 wide for its height and the screen 1920/1080 = 1.78. Filled to
  // the width, the picture is too tall, so the spare part goes over the top and bottom in equal
  // shares and the middle stays in place.
  EXPECT_EQ(rect->offsetMin(), Vector2(0, -600)) << "narrower than 16:9: over the top and bottom";
  EXPECT_EQ(rect->offsetMax(), Vector2(0, 600));

  // Here the screen is 1080/1920 = 0.56, below the picture's 1.33, so the overhang moves to the
  // sides and the vertical offsets return to 0. The resize event alone must bring this about,
  // without switching the object off and on.
  SetScreen(1080, 1920);
  EXPECT_EQ(rect->offsetMin(), Vector2(-600, 0)) << "wider than 9:16: over the sides";
  EXPECT_EQ(rect->offsetMax(), Vector2(600, 0));
}
