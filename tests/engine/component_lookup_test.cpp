// Looking components up by kind: a base finds derived kinds, a kind never finds its base or a sibling, and
// an interface the component carries beside Component comes back at its own address, the first time and
// every time after, for clones too.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
class Plain : public Component {};
class Special : public Plain {};
class Other : public Component {};
struct Marker {
  virtual ~Marker() = default;
  int tag = 7;
};
// Component first, so the Marker part sits at another address than the object.
class Marked : public Component, public Marker {};

class ComponentLookupTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
};
}  // namespace

TEST_F(ComponentLookupTest, KindsAnswerByTheirOwnClassTreeEveryTimeTheyAreAsked) {
  GameObject* plainOne = GameObject::Create("plain");
  Plain* plain = plainOne->AddComponent<Plain>();
  GameObject* specialOne = GameObject::Create("special");
  Other* other = specialOne->AddComponent<Other>();
  Special* special = specialOne->AddComponent<Special>();
  GameObject* marked = GameObject::Create("marked");
  Marked* m = marked->AddComponent<Marked>();
  GameObject* clone = GameObject::Instantiate(specialOne);

  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    EXPECT_EQ(plainOne->GetComponent<Plain>(), plain);
    EXPECT_EQ(plainOne->GetComponent<Special>(), nullptr);
    EXPECT_EQ(specialOne->GetComponent<Plain>(), special);  // past the Other before it
    EXPECT_EQ(specialOne->GetComponent<Other>(), other);
    EXPECT_EQ(specialOne->GetComponent<Component>(), other);
    EXPECT_EQ(specialOne->GetComponents<Plain>().size(), 1u);
    EXPECT_EQ(marked->GetComponent<Plain>(), nullptr);
    Marker* marker = marked->GetComponent<Marker>();
    ASSERT_EQ(marker, static_cast<Marker*>(m));
    EXPECT_EQ(marker->tag, 7);
    EXPECT_EQ(plainOne->GetComponent<Marker>(), nullptr);
    ASSERT_NE(clone->GetComponent<Special>(), nullptr);
    EXPECT_NE(clone->GetComponent<Special>(), special);
    EXPECT_EQ(clone->GetComponent<Other>(), clone->GetComponent<Component>());
  }
}
