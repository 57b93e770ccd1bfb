// The 2D point hit test: shapes placed by the world transform, which colliders count, and which
// one is on top.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"

namespace {
class Physics2DTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
  static BoxCollider2D* Box(Vector3 at, const char* name = "box") {
    GameObject* go = GameObject::Create(name);
    go->transform.localPosition = at;
    return go->AddComponent<BoxCollider2D>();
  }
};
}  // namespace

TEST_F(Physics2DTest, ABoxFollowsItsObjectsWorldRotationScaleAndOffset) {
  // Parent scale 2 and own scale (1, 0.5) make a 2 by 1 box, turned 45 degrees at (2, 1).
  GameObject* parent = GameObject::Create("parent");
  parent->transform.localScale = {2, 2, 1};
  GameObject* go = GameObject::Create("slot", &parent->transform);
  go->transform.localPosition = {1, 0.5f, 0};
  go->transform.localRotation = 45;
  go->transform.localScale = {1, 0.5f, 1};
  auto* box = go->AddComponent<BoxCollider2D>();
  box->offset = {0.25f, 0};  // half a world unit along the box's long axis

  const float k = std::sqrt(0.5f);
  const Vector2 u{k, k}, v{-k, k};  // the box's long and short axes
  const Vector2 c = Vector2{2, 1} + u * 0.5f;
  ASSERT_NEAR(box->worldCenter().x, c.x, 1e-5);
  ASSERT_NEAR(box->worldCenter().y, c.y, 1e-5);
  struct Case {
    Vector2 point;
    bool inside;
  } cases[] = {
      {c, true},
      {c + u * 0.95f, true},
      {c - u * 0.95f, true},
      {c + u * 1.05f, false},
      {c + v * 0.45f, true},
      {c - v * 0.55f, false},
      {c + Vector2{0.9f, 0}, false},  // inside were the box not turned
      {c + u * 0.95f + v * 0.45f, true},
  };
  for (const Case& t : cases) {
    EXPECT_EQ(box->OverlapPoint(t.point), t.inside) << t.point.x << "," << t.point.y;
    EXPECT_EQ(Physics2D::OverlapPoint(t.point) == box, t.inside);
  }
}

TEST_F(Physics2DTest, ACircleStaysRoundUnderUnevenScale) {
  GameObject* go = GameObject::Create("button");
  go->transform.localPosition = {-3, 0, 0};
  go->transform.localScale = {1, 3, 1};
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->offset = {1, 0};  // centre at (-2, 0), radius 0.5 x 3
  struct Case {
    Vector2 point;
    bool inside;
  } cases[] = {
      {{-2, 0}, true}, {{-0.6f, 0}, true}, {{-0.4f, 0}, false}, {{-2, -1.45f}, true},
      {{-2, 1.55f}, false}, {{-3, 0}, true}, {{-2 + 1.1f, 1.1f}, false},
  };
  for (const Case& t : cases) EXPECT_EQ(circle->OverlapPoint(t.point), t.inside) << t.point.x << "," << t.point.y;
}

TEST_F(Physics2DTest, OnlyEnabledCollidersOnLiveObjectsWithAreaCount) {
  Box({0, 0, 0}, "disabled")->SetEnabled(false);
  Box({0, 0, 0}, "inactive")->gameObject()->SetActive(false);
  GameObject* parent = GameObject::Create("hiddenParent");
  GameObject::Create("child", &parent->transform)->AddComponent<CircleCollider2D>();
  parent->SetActive(false);
  GameObject::Destroy(Box({0, 0, 0}, "dying")->gameObject());  // still there until the frame ends
  Box({0, 0, 0}, "shrunk")->transform().localScale = {0, 0, 1};  // a chip scaled away
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());

  parent->SetActive(true);
  Collider2D* hit = Physics2D::OverlapPoint({0.1f, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject()->name(), "child");
}

TEST_F(Physics2DTest, TheNearestToTheCameraIsOnTopThenTheNewest) {
  BoxCollider2D* far = Box({0, 0, 1}, "far");
  BoxCollider2D* nearOld = Box({0.2f, 0, -1}, "nearOld");
  BoxCollider2D* back = Box({0, 0, 0}, "back");
  BoxCollider2D* nearNew = Box({-0.2f, 0, -1}, "nearNew");
  Box({5, 5, -9}, "elsewhere");

  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nearNew);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{nearNew, nearOld, back, far}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.65f, 0}), nearOld);  // only the one shifted right reaches
  EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);
}
