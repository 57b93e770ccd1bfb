// The render model: draw order of the draw list, sorting layers, particles, trails and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace {
class RenderTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
  static void Frame(float dt = 1.f / 60) { Scene::Step(dt); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static SpriteRenderer* Sprite(const std::string& name, const std::string& layer, int order,
                                Transform* parent = nullptr) {
    auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // Collects afresh on each call, so one list can be read again after the scene has changed.
  static std::vector<std::string> DrawnNames(DrawList& list) {
    list.Collect();
    std::vector<std::string> names;
    for (const DrawItem& item : list.items()) names.push_back(item.renderer->gameObject()->name());
    return names;
  }
};
}  // namespace

TEST_F(RenderTest, SortingLayerValuesFollowTheRegisteredOrderAroundDefault) {
  SortingLayers::Set({"Background", "Default", "Board", "UI"});
  SortingLayers::Add("Board");  // known: keeps its place
  SortingLayers::Add("Foreground");
  struct Case {
    const char* name;
    int value;
  } cases[] = {{"Background", -1}, {"Default", 0}, {"Board", 1}, {"UI", 2}, {"Foreground", 3}, {"Unknown", 0}};
  for (const Case& c : cases) EXPECT_EQ(SortingLayers::Value(c.name), c.value) << c.name;

  SortingLayers::Set({"Board", "UI"});  // without Default: it goes behind them all
  // Default takes the place before Board, so Board is 1 and unknown names still fall back to 0.
  EXPECT_EQ(SortingLayers::Value("Board"), 1);
  EXPECT_EQ(SortingLayers::Value("Nope"), 0);

  // Called by hand to show that it resets the layers to Default alone. The fixture calls it again
  // afterwards, so tearing down twice in a row has to work.
  Scene::Teardown();
  EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
}

TEST_F(RenderTest, DrawListOrdersByLayerThenOrderThenCreationAndSkipsWhatIsNotLive) {
  SortingLayers::Set({"Background", "Default", "Board", "UI"});
  GameObject* gone = Sprite("destroyed", "Default", 0)->gameObject();
  Sprite("ui", "UI", -5);
  Sprite("board2", "Board", 2);
  Sprite("board1late", "Board", 1);
  Sprite("unknownLayer", "NoSuchLayer", 0);  // sorts as Default
  Sprite("default0", "Default", 0);
  Sprite("back", "Background", 100);
  auto* text = GameObject::Create("text")->AddComponent<TextMesh>();
  text->sortingLayerName = "Board";
  text->sortingOrder = 1;
  Sprite("disabled", "UI", 0)->SetEnabled(false);
  Sprite("inactive", "UI", 0)->gameObject()->SetActive(false);
  Sprite("default0late", "Default", 0);
  // Since creation order breaks ties, the sort cannot rely on a renderer's position in that list.
  GameObject::Destroy(gone);  // frees the first renderer made, which reshuffles the renderer list
  Frame();

  DrawList list;
  // The layer outranks the order: ui has order -5 yet draws last, and back has order 100 yet draws
  // first. The three items in Default with order 0 follow creation, as do board1late and text in
  // Board.
  EXPECT_EQ(DrawnNames(list), (std::vector<std::string>{"back", "unknownLayer", "default0", "default0late",
                                                        "board1late", "text", "board2", "ui"}));
  EXPECT_EQ(list.items()[5].kind, RendererKind::Text);

  // A clone counts as created when it is cloned: it draws after its equals made before it.
  GameObject* clone = GameObject::Instantiate(GameObject::Find("board1late"));
  clone->SetName("clone");
  // The clone shares layer Board and order 1 with board1late at index 4 and text at index 5, so it
  // lands at 6, just ahead of board2.
  EXPECT_EQ(DrawnNames(list)[6], "clone");
}

TEST_F(RenderTest, DrawItemsCarryTheWorldTransform) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform.localPosition = {1, 2, 0};
  parent->transform.localRotation = 90;
  parent->transform.localScale = {2, 2, 1};
  SpriteRenderer* child = Sprite("child", "Default", 0, &parent->transform);
  child->transform().localPosition = {1, 0, -1};
  child->transform().localScale = {0.5f, 3, 1};

  DrawList list;
  list.Collect();
  ASSERT_EQ(list.size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_NEAR(item.position.x, 1, 1e-5);  // (1, 0) scaled by 2 and turned a quarter: (0, 2)
  // Adding the parent's position (1, 2) to the turned offset (0, 2) gives (1, 4).
  EXPECT_NEAR(item.position.y, 4, 1e-5);
  EXPECT_NEAR(item.position.z, -1, 1e-5);
  EXPECT_FLOAT_EQ(item.rotation, 90);
  // Scales multiply per axis: 2 x 0.5 is 1 and 2 x 3 is 6.
  EXPECT_FLOAT_EQ(item.scale.x, 1);
  EXPECT_FLOAT_EQ(item.scale.y, 6);
  EXPECT_EQ(&item.As<SpriteRenderer>(), child);
}

TEST_F(RenderTest, CollectingAgainReusesTheSameStorage) {
  // The orders cycle through 0 to 6, so creation order differs from draw order and collecting has
  // real sorting to do.
  for (int i = 0; i < 50; ++i) Sprite("s" + std::to_string(i), "Default", i % 7);
  DrawList list;
  list.Collect();
  const DrawItem* storage = list.items().data();
  for (int i = 0; i < 10; ++i) {
    list.Collect();
    // An unchanged data pointer means that the vector was not reallocated. The assertion ends the
    // test at the first change instead of repeating the failure.
    ASSERT_EQ(list.items().data(), storage);
  }
  EXPECT_EQ(list.size(), 50u);
}

namespace {
// The system is already playing when AddComponent returns. The settings made here, and by the
// caller afterwards, still count because no time passes until the first Frame.
ParticleSystem* MakeParticles(float lifetime) {
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->startLifetime = lifetime;
  ps->startSpeed = 3;
  ps->duration = 0.5f;
  ps->maxParticles = 16;
  return ps;
}
}  // namespace

TEST_F(RenderTest, ParticlesFromABurstMoveAgeAndDieThenTheSystemStops) {
  // Fixes the random sequence, so the burst comes out the same on every run.
  Random::InitState(7);
  ParticleSystem* ps = MakeParticles(0.5f);
  // One burst at time 0 with five particles.
  ps->bursts = {{0, 5}};
  ps->sizeOverLifetime = 0;
  ps->colorOverLifetime = Color::clear();
  EXPECT_TRUE(ps->isPlaying());  // plays on becoming active
  Frame();
  ASSERT_EQ(ps->particleCount(), 5);
  const ParticleSystem::Particle first = ps->GetParticle(0);
  EXPECT_NEAR(first.position.magnitude(), 0, 1e-6);  // born this frame, at the emitter
  // Particles do not age in the frame that bears them, so 15 frames make 0.25 s, half of the 0.5 s
  // lifetime. Size and alpha are then halfway to zero, and at speed 3 the distance is 0.75.
  Frames(15);  // a quarter second later
  for (int i = 0; i < ps->particleCount(); ++i) {
    const auto& p = ps->GetParticle(i);
    EXPECT_NEAR(p.age, 0.25f, 1e-3);
    EXPECT_NEAR(p.size, 0.5f * p.startSize, 1e-2);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-2);
    EXPECT_NEAR(p.position.magnitude(), 3 * 0.25f, 1e-3);
  }
  // Brings the age to 31/60 s, about 0.517, just past the lifetime. The 0.5 s cycle is over as
  // well, so with no particles left the system stops.
  Frames(16);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderTest, GravityPullsParticlesDown) {
  ParticleSystem* ps = MakeParticles(2);
  ps->shapeArc = 0;  // straight up
  ps->startSpeed = 1;
  ps->gravityModifier = 1;
  ps->Emit(1);
  Frames(30);
  // Thirty frames are 0.5 s, so the upward speed of 1 drops by 4.905 to about -3.9. By then the
  // particle has fallen below its starting point.
  EXPECT_NEAR(ps->GetParticle(0).velocity.y, 1 - 9.81f * 0.5f, 1e-2);
  EXPECT_LT(ps->GetParticle(0).position.y, 0);
}

TEST_F(RenderTest, ALoopingSystemKeepsItsCapacityAndCapsItsParticles) {
  ParticleSystem* ps = MakeParticles(0.8f);
  ps->loop = true;
  ps->bursts = {{0, 6}};
  Frames(2);
  const size_t capacity = ps->capacity();
  // Kept to detect reallocation: the address of the first particle must stay the same while
  // particles die and new ones are born.
  const ParticleSystem::Particle* storage = &ps->GetParticle(0);
  EXPECT_EQ(capacity, 16u);
  int peak = 0;
  for (int i = 0; i < 180; ++i) {  // three seconds: six cycles of six, each living 0.8 s
    Frame();
    peak = std::max(peak, ps->particleCount());
    ASSERT_EQ(ps->capacity(), capacity);
    ASSERT_EQ(&ps->GetParticle(0), storage);
  }
  // Bursts come every 0.5 s and particles live 0.8 s, so for 0.3 s of each cycle two sets of six
  // coexist. Twelve is below the limit of 16, so the cap plays no part until the Emit below asks
  // for 100.
  EXPECT_EQ(peak, 12);  // two cycles overlap; the burst re-fires each cycle
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 16);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(RenderTest, EmissionRateStopAndClear) {
  ParticleSystem* ps = MakeParticles(5);
  ps->maxParticles = 200;
  ps->duration = 1;
  ps->emissionRate = 30;
  Frames(60);
  // At 30 per second for one second about 30 are born, and with a 5 s lifetime none die during
  // this test. The margin of one allows for rounding at the frame boundaries.
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  Frames(30);  // the cycle is over: no more emission, particles live on
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  EXPECT_FALSE(ps->isEmitting());
  // A finished cycle and a stopped system differ: here the system still counts as playing because
  // its particles are alive, whereas after Stop it does not, even with particles left.
  EXPECT_TRUE(ps->isPlaying());

  ps->Play();
  Frames(15);
  ps->Stop();
  int left = ps->particleCount();
  Frames(5);
  EXPECT_EQ(ps->particleCount(), left);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(3);  // emitting by hand works while stopped
  EXPECT_EQ(ps->particleCount(), left + 3);
  // Passing true removes the living particles too; the plain Stop above left them in place.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderTest, UnscaledParticlesRunWhileTheGameClockStands) {
  ParticleSystem* scaled = MakeParticles(0.2f);
  ParticleSystem* unscaled = MakeParticles(0.2f);
  unscaled->useUnscaledTime = true;
  scaled->Emit(1);
  unscaled->Emit(1);
  // With the scale at 0 the scaled system sees no time pass and keeps its particle. The unscaled
  // one sees 0.5 s, well beyond its 0.2 s lifetime.
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(scaled->particleCount(), 1);
  EXPECT_EQ(unscaled->particleCount(), 0);
}

TEST_F(RenderTest, TrailKeepsRecentPositionsAndForgetsOldOnes) {
  auto* trail = GameObject::Create("bolt")->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  Transform& t = trail->transform();
  for (int i = 0; i < 10; ++i) {
    t.localPosition = {static_cast<float>(i), 0, 0};
    Frame();
  }
  ASSERT_EQ(trail->pointCount(), 10);
  EXPECT_EQ(trail->GetPoint(0).position.x, 0);
  EXPECT_EQ(trail->GetPoint(9).position.x, 9);

  t.localPosition.x += 0.05f;  // closer than minVertexDistance: no point
  Frame();
  EXPECT_EQ(trail->pointCount(), 10);

  Frames(31);  // standing still: points older than half a second fall away, one marks the rest
  ASSERT_EQ(trail->pointCount(), 1);
  // The surviving point is at the current position, 9.05, and not at 9, which was the last point
  // recorded while moving.
  EXPECT_FLOAT_EQ(trail->GetPoint(0).position.x, 9.05f);
  EXPECT_LT(trail->GetAge(0), 0.5f);

  for (int i = 0; i < 100; ++i) {  // more points than the ring holds: the newest stay
    t.localPosition = {static_cast<float>(i), 1, 0};
    // A hundred steps of 0.001 s make 0.1 s, less than the trail's 0.5 s, so none of these points
    // is lost to age and the ring's size alone decides what stays.
    Frame(0.001f);
  }
  EXPECT_EQ(trail->pointCount(), TrailRenderer::maxPoints);
  // The oldest point kept is the one recorded maxPoints steps before the end, so the points run
  // from 100 - maxPoints up to 99.
  EXPECT_EQ(trail->GetPoint(0).position.x, 100 - TrailRenderer::maxPoints);
  EXPECT_EQ(trail->GetPoint(TrailRenderer::maxPoints - 1).position.x, 99);
}

TEST_F(RenderTest, LinePointsOutsideTheLineAreIgnored) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(1, {1, 2, 3});
  // With three points the valid indices are 0 to 2. Writing to 3 or -1 neither grows the line nor
  // alters a point, and reading outside it gives a zero vector.
  line->SetPosition(3, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positions, (std::vector<Vector3>{{}, {1, 2, 3}, {}}));
  EXPECT_EQ(line->GetPosition(7), Vector3{});
  // A negative count is taken as zero and empties the line.
  line->SetPositionCount(-2);
  EXPECT_EQ(line->positionCount(), 0);
}
