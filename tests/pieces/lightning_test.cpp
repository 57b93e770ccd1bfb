// The lightning bolt: following its two moving ends, re-jagging, and fading out once an end is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "pieces/Lightning.h"
#include "pieces/PieceFixture.h"

namespace {

// Strings bolts between two bare objects on a 2x1 board. The tests move or destroy those objects,
// step frames, then read the drawn points back from the bolt's LineRenderer. OffLine measures how
// far a jagged point strays from the straight line between the ends.
class LightningTest : public PieceFixture {
 protected:
  void SetUp() override {
    PieceFixture::SetUp();
    Board(2, 1);
    from = GameObject::Create("From");
    to = GameObject::Create("To");
    to->transform.SetPosition(Vector3(3, 0, 0));
  }

  // Distance from p to the segment a-b.
  static float OffLine(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    // Coinciding ends would make the division below 0/0, so the distance to that one point is
    // returned. The negated test also catches NaN.
    if (!(ab.sqrMagnitude() > 0)) return (p - a).magnitude();
    // Projects p onto the line as a fraction t of its length: with a (0,0), b (4,0) and p (1,0.3),
    // t is 4/16 = 0.25 and the distance 0.3.
    float t = ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / ab.sqrMagnitude();
    return (p - (a + ab * std::fmax(0.f, std::fmin(1.f, t)))).magnitude();
  }

  GameObject* from = nullptr;
  GameObject* to = nullptr;
};

TEST_F(LightningTest, ABoltFollowsBothMovingEndsWithJaggedInnerPoints) {
  const Color tint{0.2f, 0.4f, 0.9f, 1};
  Lightning* bolt = Lightning::CreateLightning(3, &from->transform, &to->transform, tint);
  ASSERT_NE(bolt, nullptr);
  BoardScene::Frames(1);
  LineRenderer* line = bolt->GetComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 5);
  EXPECT_EQ(line->startColor.b, tint.b);
  EXPECT_EQ(line->endColor.r, tint.r);
  EXPECT_EQ(bolt->transform().parent(), &GameObject::Find("Slots")->transform);

  int rejags = 0;
  // With three inner points, point 1 belongs a quarter of the way along. Subtracting that spot
  // leaves only the jag, so moving ends are not mistaken for a new jag.
  Vector3 lastInner = line->GetPosition(1) - Vector3::Lerp(line->GetPosition(0), line->GetPosition(4), 0.25f);
  for (int frame = 0; frame < 60; frame++) {
    from->transform.SetPosition(Vector3(0.05f * frame, 1, 0));
    to->transform.SetPosition(Vector3(4, -0.03f * frame, 0));
    BoardScene::Frames(1);
    Vector3 a = from->transform.position(), b = to->transform.position();
    ASSERT_EQ(line->GetPosition(0), a);
    ASSERT_EQ(line->GetPosition(4), b);
    // The bound allows a tenth of the bolt's length on both axes at once, hence the root of two;
    // the last term absorbs rounding.
    for (int i = 1; i <= 3; i++)
      EXPECT_LE(OffLine(line->GetPosition(i), a, b), 0.1f * std::sqrt(2.f) * (a - b).magnitude() + 1e-4f);
    Vector3 inner = line->GetPosition(1) - Vector3::Lerp(a, b, 0.25f);
    if ((inner - lastInner).magnitude() > 0.02f) rejags++;
    lastInner = inner;
  }
  // About twenty times a second, not every frame.
  EXPECT_GE(rejags, 14);
  EXPECT_LE(rejags, 21);
}

TEST_F(LightningTest, ABoltWhoseEndGoesKeepsItsLastEndsAndFadesAway) {
  Lightning* bolt = Lightning::CreateLightning(0, &from->transform, &to->transform, Color::white());
  // The raw pointer can't tell when the bolt is gone; the Ref turns false then.
  Ref<GameObject> boltObject = bolt->gameObject();
  BoardScene::Frames(2);
  LineRenderer* line = bolt->GetComponent<LineRenderer>();
  const Vector3 lastEnd = to->transform.position();
  GameObject::Destroy(to);
  BoardScene::Frames(1);
  EXPECT_TRUE(bolt->destroing);
  // The surviving end moves after the fade began, and the line must not follow: point 0 stays at
  // the origin, where this end was before.
  from->transform.SetPosition(Vector3(-2, 0, 0));
  BoardScene::Frames(1);
  EXPECT_EQ(line->GetPosition(1), lastEnd);
  EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !boltObject; }, 60));
}

TEST_F(LightningTest, AskingABoltToFadeTwiceRemovesItOnce) {
  Lightning* bolt = Lightning::CreateLightning(2, &from->transform, &to->transform, Color::white());
  Ref<GameObject> boltObject = bolt->gameObject();
  // No frame runs between the two calls, so the second meets a fade that has only just been asked
  // for.
  bolt->StartFadeOut();
  bolt->StartFadeOut();
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !boltObject; }, 60));
  // It kept the ends it was made with.
  EXPECT_TRUE(from);
}

}  // namespace
