// The small reusable behaviours: the wobble animator, real-time clips and their speed, self-removing
// particle effects, sorting layers set by kind, and cross-fades asked for by animation events.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/AnimationSpeed.h"
#include "ui/ChipAnimationEvent.h"
#include "ui/LinearAnimatior.h"
#include "ui/ParticleEffect.h"
#include "ui/SetSortingLayer.h"

namespace {
// Builds bare objects with one behaviour each and steps the scene by hand at 60 frames a second,
// with no interface or game session around them. Fields are set between adding a component and the
// first step, so its start-up sees the final values. The scene and the clock are shared by the
// tests: the scene is torn down after each one, and a test that stops the clock sets it running
// again itself.
constexpr float frame = 1.f / 60;

class SmallBehavioursTest : public testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
  static void Frames(int n) {
    for (int i = 0; i < n; i++) Scene::Step(frame);
  }
  // A one-second clip that moves the object itself along x from 0 to the given value, so the
  // position tells the clip's time: with 10, half a second gives x = 5.
  static std::shared_ptr<const AnimationClip> Slide(const std::string& name, float to) {
    auto c = std::make_shared<AnimationClip>(name, 1.f);
    c->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, to));
    return c;
  }
};

TEST_F(SmallBehavioursTest, ASteadyTurnOfNinetyDegreesASecondIsAQuarterTurnPerSecond) {
  GameObject* go = GameObject::Create("Spinner");
  go->transform.localRotation = 10;
  auto* spin = go->AddComponent<LinearAnimatior>();
  spin->rotZ = true;
  spin->rotZvelocity = 90;
  Frames(60);
  const float at1 = go->transform.localRotation;
  Frames(60);
  // The turn counts from start-up, around the rotation the object had when it was made.
  EXPECT_NEAR(at1 - 10, 90 * 1.0, 0.5);
  // As a difference between two moments, this leaves out any offset from start-up, so the
  // tolerance can be much tighter than above. One frame turns 90 / 60 = 1.5 degrees, so a single
  // missed frame would fail either check.
  EXPECT_NEAR(go->transform.localRotation - at1, 90, 1e-2);
}

TEST_F(SmallBehavioursTest, TheWobbleSwingsAroundThePoseItWasMadeInAlsoWhileTheGameClockStands) {
  GameObject* go = GameObject::Create("Cloud");
  go->transform.localPosition = {3, 2, 0};
  auto* drift = go->AddComponent<LinearAnimatior>();
  drift->posX = true;
  drift->posXampl = 0.5f;
  drift->posXfreq = 2;
  Time::timeScale = 0;
  // Both start outside the expected range, so the first sample replaces them.
  float low = 10, high = -10;
  for (int i = 0; i < 240; i++) {
    Frames(1);
    low = std::min(low, go->transform.localPosition.x);
    high = std::max(high, go->transform.localPosition.x);
  }
  Time::timeScale = 1;
  // The swing is the starting x of 3, less and plus the amplitude of 0.5. The y axis was not
  // switched on and stays at 2.
  EXPECT_NEAR(low, 2.5f, 0.01f);
  EXPECT_NEAR(high, 3.5f, 0.01f);
  EXPECT_FLOAT_EQ(go->transform.localPosition.y, 2);
}

TEST_F(SmallBehavioursTest, AnimationSpeedSetsTheClipsSpeedAndOffsetAndStepsItInRealTime) {
  GameObject* go = GameObject::Create("Clip");
  auto* player = go->AddComponent<Animation>();
  player->clip = Slide("Slide", 10);
  auto* speed = go->AddComponent<AnimationSpeed>();
  speed->speed = 2;
  speed->offset = 0.25f;
  Frames(1);
  EXPECT_EQ(speed->state, "Slide");
  EXPECT_FLOAT_EQ(player->GetState("Slide")->speed, 2);

  // Real-time stepping goes on while the game clock stands, at one second a second.
  speed->realTimeScale = true;
  const float before = player->GetTime("Slide");
  Time::timeScale = 0;
  Frames(30);
  Time::timeScale = 1;
  // 30 frames are half a second. Had the clip's speed of 2 counted here, the difference would be
  // 1.
  EXPECT_NEAR(player->GetTime("Slide") - before, 0.5f, 1e-3f);
  // The clip covers 10 units a second, or about 0.17 a frame, so the tolerance allows the pose to
  // lag the time by one frame.
  EXPECT_NEAR(go->transform.localPosition.x, 10 * player->GetTime("Slide"), 0.2f);
}

TEST_F(SmallBehavioursTest, AParticleEffectTakesItsOrderGoesUnderTheSlotsAndRemovesItselfWhenSpent) {
  GameObject* slots = GameObject::Create("Slots");
  slots->transform.localPosition = {1, 1, 0};
  GameObject* go = GameObject::Create("Sparks");
  go->transform.localPosition = {4, 5, 0};
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = 0.5f;
  ps->startLifetime = {0.2f, 0.4f};
  auto* effect = go->AddComponent<ParticleEffect>();
  effect->sortingLayer = "Foreground";
  effect->sortingOrder = 7;
  // The raw pointer can't tell whether the object still exists; this handle turns false once it is
  // destroyed.
  Ref<GameObject> handle = go;
  Frames(1);
  EXPECT_EQ(ps->sortingLayerName, "Foreground");
  EXPECT_EQ(ps->sortingOrder, 7);
  EXPECT_EQ(go->transform.parent(), &slots->transform);
  // The new parent sits at x = 1, so the world position stays at 4 only if the local one was
  // adjusted when the effect moved.
  EXPECT_FLOAT_EQ(go->transform.position().x, 4);
  // The last particle can live until 0.5 + 0.4 = 0.9 seconds, about 54 frames. This stops a few
  // frames short of that, and the 8 frames below go past it.
  Frames(static_cast<int>(0.9f / frame) - 4);
  EXPECT_TRUE(handle);
  Frames(8);
  EXPECT_FALSE(handle);
}

TEST_F(SmallBehavioursTest, SetSortingLayerSetsTheRendererOfItsKindAndNoOther) {
  GameObject* go = GameObject::Create("Both");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto* ps = go->AddComponent<ParticleSystem>();
  auto* set = go->AddComponent<SetSortingLayer>();
  set->type = SetSortingLayer::SortingLayerType::Particle;
  set->sortingLayerName = "Foreground";
  set->sortingOrder = 3;
  // Applied by hand because this test never steps the scene.
  set->Refresh();
  EXPECT_EQ(ps->sortingOrder, 3);
  EXPECT_EQ(sprite->sortingOrder, 0);
  set->type = SetSortingLayer::SortingLayerType::Mesh;
  set->sortingOrder = 5;
  set->Refresh();
  EXPECT_EQ(sprite->sortingOrder, 5);
  EXPECT_EQ(sprite->sortingLayerName, "Foreground");
  // The particle system keeps the 3 from the first round, although the component now holds 5.
  EXPECT_EQ(ps->sortingOrder, 3);
}

TEST_F(SmallBehavioursTest, AnAnimationEventCrossFadesToTheNamedClip) {
  GameObject* go = GameObject::Create("Chip");
  auto* player = go->AddComponent<Animation>();
  player->AddClip(Slide("Idle", 1));
  player->AddClip(Slide("Pop", 2));
  go->AddComponent<ChipAnimationEvent>();
  player->Play("Idle");
  go->SendMessage("PlayAnimation", std::string("Pop"));
  EXPECT_TRUE(player->IsPlaying("Pop"));
  // Two frames beyond the fade make up for the rounding down, so the old clip has faded out
  // completely.
  Frames(static_cast<int>(ChipAnimationEvent::fadeSeconds / frame) + 2);
  EXPECT_FALSE(player->IsPlaying("Idle"));
}
}  // namespace
