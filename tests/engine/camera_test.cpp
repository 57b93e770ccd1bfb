// The orthographic camera: screen and world conversions on portrait and landscape screens, and
// which camera is the main one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
// Screen size is global and survives a teardown, so it is saved and restored around each test.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = {Screen::width, Screen::height}; }
  void TearDown() override {
    Screen::width = saved.w;
    Screen::height = saved.h;
    Scene::Teardown();
  }
  // The camera belongs to its object in the scene, so the pointer is good only until the next
  // Scene::Teardown. `size` is half the height of the view in world units.
  static Camera* MakeCamera(Vector3 at, float rotation = 0, float size = 5) {
    GameObject* go = GameObject::Create("Camera");
    go->transform.localPosition = at;
    go->transform.localRotation = rotation;
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  struct {
    int w, h;
  } saved{};
};
}  // namespace

TEST_F(CameraTest, ScreenEdgesMapToTheViewOnPortraitAndLandscape) {
  // Half the view is 5 units high, and its half width follows the aspect: 5 × 1080 / 1920 = 2.8125
  // on portrait. Screen z is the distance in front of the camera, so 10 from a camera at -10 lands
  // on world z 0.
  struct Case {
    int w, h;
    Vector3 camera;
    float rotation;
    Vector3 screen, world;
  } cases[] = {
      {1080, 1920, {0, 0, -10}, 0, {540, 960, 10}, {0, 0, 0}},
      {1080, 1920, {0, 0, -10}, 0, {1080, 1920, 10}, {2.8125f, 5, 0}},
      {1080, 1920, {0, 0, -10}, 0, {0, 0, 0}, {-2.8125f, -5, -10}},
      {1920, 1080, {0, 0, -10}, 0, {1920, 1080, 10}, {5 * 16.f / 9, 5, 0}},
      {1920, 1080, {3, -2, -10}, 0, {960, 540, 10}, {3, -2, 0}},
      {1920, 1080, {3, -2, -10}, 0, {960, 1080, 10}, {3, 3, 0}},
      // A camera turned a quarter: the screen's right edge looks along world +y.
      {1920, 1080, {3, -2, -10}, 90, {1920, 540, 10}, {3, -2 + 5 * 16.f / 9, 0}},
  };
  for (const Case& c : cases) {
    Screen::width = c.w;
    Screen::height = c.h;
    Camera* cam = MakeCamera(c.camera, c.rotation);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, 1e-4f);
    // The tolerance is in pixels here and so is wider: with 1920 pixels over 10 units, one world
    // unit covers 192 pixels.
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    Scene::Teardown();
  }
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrips) {
  struct ScreenSize {
    int w, h;
  } screens[] = {{1080, 1920}, {1920, 1080}, {540, 960}};
  struct Pose {
    Vector3 at;
    float rotation, size;
  } poses[] = {{{0, 0, -10}, 0, 5}, {{3, -2, -10}, 0, 3.33f}, {{1, 10, -10}, 30, 5.92f}};
  // x and y are fractions of the screen size, while z is a distance and is used as it stands.
  const Vector3 fractions[] = {{0, 0, 0}, {1, 1, 5}, {0.25f, 0.75f, 10}, {0.114f, 0.04f, 1}};
  for (const ScreenSize& s : screens)
    for (const Pose& p : poses) {
      Screen::width = s.w;
      Screen::height = s.h;
      Camera* cam = MakeCamera(p.at, p.rotation, p.size);
      for (Vector3 f : fractions) {
        Vector3 screen{f.x * s.w, f.y * s.h, f.z};
        Vector3 world = cam->ScreenToWorldPoint(screen);
        ExpectNear(cam->WorldToScreenPoint(world), screen, 1e-2f);
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 1e-4f);
      }
      // Moving the camera moves what is under a pixel by the same amount.
      Vector3 before = cam->ScreenToWorldPoint({100, 200, 0});
      // The object has no parent, so this moves it along the world axes, and the shift is the same
      // for the pose turned by 30 degrees.
      cam->transform().localPosition += Vector3{0.5f, -1, 0};
      ExpectNear(cam->ScreenToWorldPoint({100, 200, 0}), before + Vector3{0.5f, -1, 0}, 1e-4f);
      Scene::Teardown();
    }
}

TEST_F(CameraTest, AViewportSetsTheAspectAndTheOrigin) {
  Screen::width = 1000;
  Screen::height = 1000;
  Camera* cam = MakeCamera({2, 2, -10}, 0, 4);
  // The right half of the screen is 500 × 1000 pixels, an aspect of 0.5. With size 4 the view is 8
  // high and 4 wide around (2, 2), so its top right corner is (4, 6).
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
  EXPECT_FLOAT_EQ(cam->pixelWidth(), 500);
  // Pixel 750 is the middle of the viewport, not of the screen, and so maps to the camera itself.
  ExpectNear(cam->ScreenToWorldPoint({750, 500, 0}), {2, 2, -10}, 1e-4f);
  ExpectNear(cam->ScreenToWorldPoint({1000, 1000, 0}), {4, 6, -10}, 1e-4f);
  ExpectNear(cam->ScreenPointToRay({1000, 1000, 3}).origin, {4, 6, -10}, 1e-4f);

  Screen::width = 0;  // a window being minimised: no division by zero
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
  // With no width, x and y fall back to the camera's own position, while the distance still
  // counts: -10 + 1 = -9.
  ExpectNear(cam->ScreenToWorldPoint({5, 5, 1}), {2, 2, -9}, 1e-6f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera({});
  first->depth = 2;
  Camera* tagged = MakeCamera({});
  tagged->gameObject()->tag = "MainCamera";
  tagged->depth = -1;
  Camera* hidden = MakeCamera({});
  hidden->gameObject()->tag = "MainCamera";
  // Has the tag but is inactive, so it must be missing from both main() and allCameras().
  hidden->gameObject()->SetActive(false);
  Camera* third = MakeCamera({});

  EXPECT_EQ(Camera::main(), tagged);
  // Sorted by depth, not by creation: -1, then the default of `third`, then 2.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{tagged, third, first}));
  tagged->SetEnabled(false);
  // With no tagged camera left, the one created first wins, although `third` has the lower depth.
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  third->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
