// World positions through a chain of parents: a read after any change up the chain, or after moving the
// object to another parent, sees that change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
// root (5, 0) -> parent (1, 0) -> child (1, 0), nothing turned or scaled, and an "other" object at (0, 10).
struct Chain {
  // Members are created in the order they are declared, so each parent must stand above the object
  // that takes its transform.
  GameObject* root = GameObject::Create("root");
  GameObject* parent = GameObject::Create("parent", &root->transform);
  GameObject* child = GameObject::Create("child", &parent->transform);
  GameObject* other = GameObject::Create("other");
  // Places are local, so the child starts at 5 + 1 + 1 = 7 on the x axis of the world.
  Chain() {
    root->transform.localPosition = {5, 0, 0};
    parent->transform.localPosition = {1, 0, 0};
    child->transform.localPosition = {1, 0, 0};
    other->transform.localPosition = {0, 10, 0};
  }
};

// One change to a fresh Chain and the world position the child must have after it.
struct Case {
  std::string name;
  std::function<void(Chain&)> change;
  Vector3 childWorld;
};

// The tolerance absorbs float rounding, which turns of 90 and 180 degrees bring in; the text names
// the failing case.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

class TransformTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
};
}  // namespace

TEST_F(TransformTest, AChildsWorldPositionFollowsEveryChangeUpItsChain) {
  // Some of the sums: with the parent turned by 90 the child's (1, 0) becomes (0, 1) around x = 6,
  // giving (6, 1). With the root turned by 180 the chain points back, 5 - 2 = 3. A root scale of 3
  // stretches both links, 5 + 3 * 2 = 11, while a parent scale of 2 stretches only the last, 6 + 2
  // = 8.
  const std::vector<Case> cases = {
      {"parent moved", [](Chain& c) { c.parent->transform.localPosition.x = 3; }, {9, 0, 0}},
      {"root moved in the world", [](Chain& c) { c.root->transform.SetPosition({0, -2, 1}); }, {2, -2, 1}},
      {"parent turned", [](Chain& c) { c.parent->transform.localRotation = 90; }, {6, 1, 0}},
      {"root turned", [](Chain& c) { c.root->transform.localRotation = 180; }, {3, 0, 0}},
      {"root scaled through a reference", [](Chain& c) { c.root->transform.localScale.x = 3; }, {11, 0, 0}},
      {"parent scaled", [](Chain& c) { c.parent->transform.localScale = {2, 2, 2}; }, {8, 0, 0}},
      {"child moved to another parent", [](Chain& c) { c.child->transform.SetParent(&c.other->transform, false); },
       {1, 10, 0}},
      {"child moved keeping its place", [](Chain& c) { c.child->transform.SetParent(&c.other->transform, true); },
       {7, 0, 0}},
      {"parent moved under another",
       [](Chain& c) { c.parent->transform.SetParent(&c.other->transform, false); },
       {2, 10, 0}},
      {"child's own place", [](Chain& c) { c.child->transform.localPosition = {0, 1, 0}; }, {6, 1, 0}},
  };
  for (const Case& k : cases) {
    Chain chain;
    // Reading before the change matters: if a world position is remembered between reads, this one
    // stores the value that the change must make stale.
    ExpectNear(chain.child->transform.position(), {7, 0, 0}, k.name + ": before");
    k.change(chain);
    ExpectNear(chain.child->transform.position(), k.childWorld, k.name);
    // The way back lands on the child's own local place, whatever its parent now is.
    Transform* p = chain.child->transform.parent();
    // For the child moved keeping its place, the local position has become (7, -10, 0) under the
    // object at (0, 10), and the way back must give that, not the old (1, 0, 0).
    ExpectNear(p->InverseTransformPoint(chain.child->transform.position()), chain.child->transform.localPosition,
               k.name + ": back");
    // Each case builds its own four objects, so the previous ones are removed first.
    Scene::Teardown();
  }
}

TEST_F(TransformTest, AParentMovedByItsClipCarriesTheChildAlongEachFrame) {
  Chain chain;
  AnimationClip clip("Rise", 1, WrapMode::Once);
  // The height runs in a straight line from 0 at time 0 to 4 at one second. Only y is driven, so
  // the child's x stays 7 throughout.
  clip.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 4));
  auto* animation = chain.parent->AddComponent<Animation>();
  // Must be off before the first step, or the clip could already have raised the parent when the
  // resting position is checked.
  animation->playAutomatically = false;
  animation->AddClip(clip);
  Scene::Step(1.f / 60);
  ExpectNear(chain.child->transform.position(), {7, 0, 0}, "before the clip");
  animation->Play("Rise");
  // 30 frames are half of the one-second clip, so the parent stands at 4 / 2 = 2.
  for (int frame = 0; frame < 30; ++frame) Scene::Step(1.f / 60);
  ExpectNear(chain.child->transform.position(), {7, 2, 0}, "halfway");
  // Now 70 frames in all, ten past the end: a clip played once must hold its last value and not
  // start over.
  for (int frame = 0; frame < 40; ++frame) Scene::Step(1.f / 60);
  ExpectNear(chain.child->transform.position(), {7, 4, 0}, "at the end");
}
