// The clip player: curves on every property kind, wrap modes, events, cross-fades, real-time
// playback and clips shared between clones.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
// Records the animation events it receives as "name" or "name:argument".
class EventLog : public Component {
 public:
  // Messages are appended in the order they arrive, so comparing the whole vector checks order,
  // count and argument at once.
  std::vector<std::string> received;
  Animation* switchTo = nullptr;  // the "Switch" event plays clip "B" on it

  void Awake() override {
    // The strings must match the names the tests pass to AddEvent, as these are the messages the
    // clip player sends to the object.
    OnMessage("Hit", &EventLog::Hit);
    OnMessage("Tick", &EventLog::Tick);
    OnMessage("Switch", &EventLog::Switch);
    OnMessage("Late", &EventLog::Late);
  }
  // The argument's type is tested at run time, and a string or a float is written after the name.
  // The float is cut to an int, so 7.f is logged as "Hit:7"; an event without an argument falls
  // through to plain "Hit".
  void Hit(const std::any& arg) {
    if (auto* s = std::any_cast<std::string>(&arg)) received.push_back("Hit:" + *s);
    else if (auto* f = std::any_cast<float>(&arg)) received.push_back("Hit:" + std::to_string(static_cast<int>(*f)));
    else received.push_back("Hit");
  }
  void Tick() { received.push_back("Tick"); }
  void Switch() {
    // Logged before Play, so the entry is there whatever the switch does to the running clip. Play
    // is called while the player is still delivering events of the old clip.
    received.push_back("Switch");
    if (switchTo) switchTo->Play("B");
  }
  void Late() { received.push_back("Late"); }
};

// Shared helpers: Frame advances the scene by a chosen time step, so clip times can be worked out
// by counting frames, and the clip builders give poses from which the sampled time or the deciding
// clip can be read back.
class AnimationTest : public ::testing::Test {
 protected:
  // Objects created by a test live in the global scene, so it is emptied after each one. Tests
  // that loop over cases also call Teardown themselves, to keep one case's player from running on
  // into the next.
  void TearDown() override { Scene::Teardown(); }
  static void Frame(float dt = 1.f / 60) { Scene::Step(dt); }
  static void Frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  // A one-second clip moving x from 0 to 10.
  static AnimationClip Slide(const std::string& name, WrapMode mode) {
    AnimationClip clip(name, 1, mode);
    // The ramp is linear, so x is ten times the sampled clip time: x = 2.5 means the pose was
    // taken at 0.25 s.
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 10));
    return clip;
  }
  // A looping clip that holds x, shows its own name as sprite and switches the child "Hat".
  static AnimationClip Hold(const std::string& name, float x, bool hat) {
    AnimationClip clip(name, 1, WrapMode::Loop);
    // Position is constant over the clip, so during a blend x depends on the weights alone. The
    // sprite and the Active flag cannot be averaged, so they show which clip decides.
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, x, 1, x))
        .SetCurve("Hat", AnimatedProperty::Active, AnimationCurve({{0, hat ? 1.f : 0.f}}))
        .SetSprites("", {{0, name}});
    return clip;
  }
  // Uses the given object, or makes a new one named "animated". The player starts without clips,
  // so nothing plays until a test adds one and starts it.
  static Animation* Player(GameObject* go = nullptr) {
    return (go ? go : GameObject::Create("animated"))->AddComponent<Animation>();
  }
  static float X(const Animation* a) { return a->transform().localPosition.x; }
};
}  // namespace

TEST_F(AnimationTest, CurvesInterpolateLinearSmoothAndStepped) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  AnimationCurve stepped({{0, 1}, {1, 2}, {2, 3}}, CurveInterpolation::Stepped);
  AnimationCurve bounce({{0, 0}, {1, 10}, {2, 0}}, CurveInterpolation::Smooth);
  AnimationCurve through({{0, 0}, {1, 5}, {2, 10}}, CurveInterpolation::Smooth);
  // The middle key is (1, 5) with or without this call, so only the slope check further down tells
  // smoothed tangents from flat ones.
  through.SmoothTangents();
  // Times before the first key or after the last one hold that key's value, as at -1, 3 and 5. For
  // the ease at 0.5 s of 2, u = 0.25 and 10 * (3u² - 2u³) = 1.5625. A stepped curve keeps the old
  // value until the key itself: 1 at 0.99, 2 at 1.
  struct Case {
    const AnimationCurve* curve;
    float time, value;
  } cases[] = {
      {&linear, -1, 0},    {&linear, 0.5f, 2.5f},      {&linear, 3, 10},
      {&ease, 0.5f, 1.5625f}, {&ease, 1, 5},           {&ease, 1.5f, 8.4375f},
      {&stepped, 0.99f, 1},   {&stepped, 1, 2},        {&stepped, 5, 3},
      {&bounce, 1, 10},       {&bounce, 0.5f, 5},      {&bounce, 1.5f, 5},
      {&through, 1, 5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-4) << "t=" << c.time;
  // Flat tangents stop at every key; smoothed ones pass the middle key at the neighbours' slope.
  auto slopeAtOne = [](const AnimationCurve& c) { return (c.Evaluate(1.01f) - c.Evaluate(0.99f)) / 0.02f; };
  EXPECT_NEAR(slopeAtOne(bounce), 0, 0.1);
  // The neighbours are (0, 0) and (2, 10), so the slope through the middle key is 10 / 2 = 5.
  EXPECT_NEAR(slopeAtOne(through), 5, 0.05);
  // A curve without keys gives 0 and must not read a key that is not there.
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST_F(AnimationTest, SamplingDrivesEveryPropertyKindIncludingChildren) {
  GameObject* root = GameObject::Create("chip");
  GameObject* body = GameObject::Create("Body", &root->transform);
  GameObject* eye = GameObject::Create("Eye", &body->transform);
  GameObject* hat = GameObject::Create("Hat", &root->transform);
  GameObject* label = GameObject::Create("Label", &root->transform);
  GameObject* bolt = GameObject::Create("Bolt", &root->transform);
  auto* bodySprite = body->AddComponent<SpriteRenderer>();
  auto* eyeSprite = eye->AddComponent<SpriteRenderer>();
  auto* text = label->AddComponent<TextMesh>();
  auto* line = bolt->AddComponent<LineRenderer>();

  AnimationClip clip("Everything", 1);
  // Each ramp starts at 0 and ends at its own target, so halfway through the clip every ramped
  // property must read half its target. The differing targets would reveal two channels being
  // swapped.
  auto ramp = [](float to) { return AnimationCurve::Linear(0, 0, 1, to); };
  // Two entries are awkward on purpose: "Missing/Path" names no child and must be passed over
  // without disturbing the other curves, and the sprite keys are given out of time order, yet the
  // one at 0 must apply before the one at 0.6.
  clip.SetCurve("", AnimatedProperty::LocalPositionX, ramp(2))
      .SetCurve("", AnimatedProperty::LocalPositionY, ramp(4))
      .SetCurve("", AnimatedProperty::LocalPositionZ, ramp(-6))
      .SetCurve("", AnimatedProperty::LocalScaleX, ramp(3))
      .SetCurve("", AnimatedProperty::LocalScaleY, ramp(5))
      .SetCurve("", AnimatedProperty::LocalScaleZ, ramp(7))
      .SetCurve("", AnimatedProperty::LocalRotation, ramp(90))
      .SetCurve("Body", AnimatedProperty::ColorR, ramp(0.2f))
      .SetCurve("Body", AnimatedProperty::ColorG, ramp(0.4f))
      .SetCurve("Body", AnimatedProperty::ColorB, ramp(0.6f))
      .SetCurve("Body", AnimatedProperty::ColorA, ramp(0.8f))
      .SetCurve("Label", AnimatedProperty::ColorA, ramp(0.5f))
      .SetCurve("Bolt", AnimatedProperty::ColorA, ramp(0.25f))
      .SetCurve("Hat", AnimatedProperty::Active, AnimationCurve::Linear(0, 1, 1, 0))  // read stepped
      .SetCurve("Missing/Path", AnimatedProperty::LocalPositionX, ramp(1))
      .SetSprites("Body/Eye", {{0.6f, "eye_closed"}, {0, "eye_open"}});
  Animation* anim = Player(root);
  anim->AddClip(clip);
  ASSERT_TRUE(anim->Play("Everything"));

  // SetTime followed by Sample writes the pose directly, without a scene step, so the checks see
  // exactly 0.5 s and no added frame time.
  anim->SetTime("Everything", 0.5f);
  anim->Sample();
  const Transform& t = root->transform;
  EXPECT_FLOAT_EQ(t.localPosition.x, 1);
  EXPECT_FLOAT_EQ(t.localPosition.y, 2);
  EXPECT_FLOAT_EQ(t.localPosition.z, -3);
  EXPECT_FLOAT_EQ(t.localScale.x, 1.5f);
  EXPECT_FLOAT_EQ(t.localScale.y, 2.5f);
  EXPECT_FLOAT_EQ(t.localScale.z, 3.5f);
  EXPECT_FLOAT_EQ(t.localRotation, 45);
  EXPECT_FLOAT_EQ(bodySprite->color.r, 0.1f);
  EXPECT_FLOAT_EQ(bodySprite->color.g, 0.2f);
  EXPECT_FLOAT_EQ(bodySprite->color.b, 0.3f);
  EXPECT_FLOAT_EQ(bodySprite->color.a, 0.4f);
  EXPECT_FLOAT_EQ(text->color.a, 0.25f);
  EXPECT_FLOAT_EQ(text->color.r, 1);  // channels without a curve are left alone
  // A line renderer has a colour for each end, and the one alpha curve must drive both: half of
  // 0.25 is 0.125.
  EXPECT_FLOAT_EQ(line->startColor.a, 0.125f);
  EXPECT_FLOAT_EQ(line->endColor.a, 0.125f);
  EXPECT_EQ(eyeSprite->sprite, "eye_open");
  EXPECT_TRUE(hat->activeSelf());

  anim->SetTime("Everything", 0.75f);
  anim->Sample();
  EXPECT_EQ(eyeSprite->sprite, "eye_closed");
  // Interpolated, the Active curve would be 0.25 here. Read stepped, it keeps the 1 of its first
  // key until the second key at 1 s, so the hat stays on.
  EXPECT_TRUE(hat->activeSelf());
  anim->SetTime("Everything", 1);
  anim->Sample();
  EXPECT_FALSE(hat->activeSelf());  // a child switched off by its clip can be found again
  anim->SetTime("Everything", 0);
  anim->Sample();
  EXPECT_TRUE(hat->activeSelf());
}

TEST_F(AnimationTest, WrapModesDecideTheSampledTimeAndWhenPlayingEnds) {
  // At 1.25 s Loop has wrapped to 0.25 s (x = 2.5), and PingPong is on its way back at 0.75 s (x =
  // 7.5). Once and ClampForever both show the end pose, so only the playing flag tells them apart.
  struct Case {
    WrapMode mode;
    float x;  // after 1.25 s of a one-second slide from 0 to 10
    bool playing;
  } cases[] = {
      {WrapMode::Once, 10, false},
      {WrapMode::Loop, 2.5f, true},
      {WrapMode::PingPong, 7.5f, true},
      {WrapMode::ClampForever, 10, true},
  };
  for (const Case& c : cases) {
    Animation* anim = Player();
    anim->AddClip(Slide("Slide", c.mode));
    anim->Play("Slide");
    // 75 frames of 1/60 s make 1.25 s.
    Frames(75);
    EXPECT_NEAR(X(anim), c.x, 1e-3) << static_cast<int>(c.mode);
    EXPECT_EQ(anim->IsPlaying("Slide"), c.playing) << static_cast<int>(c.mode);
    EXPECT_EQ(anim->isPlaying(), c.playing);
    // Once is left out because it has stopped by now. For the other modes GetTime reports the
    // unwrapped 1.25 s, not the wrapped time the pose is sampled at.
    if (c.mode != WrapMode::Once) {
      EXPECT_NEAR(anim->GetTime("Slide"), 1.25f, 1e-3);  // time keeps growing
    }
    Scene::Teardown();
  }
}

TEST_F(AnimationTest, OnceStopsAfterItsLengthLeavingTheEndPose) {
  Animation* anim = Player();
  anim->AddClip(Slide("Pop", WrapMode::Once));
  anim->Play("Pop");
  // 58 frames are about 0.967 s, just short of the end; the three after them bring the total to 61
  // frames, about 1.017 s, just past it.
  Frames(58);
  EXPECT_TRUE(anim->IsPlaying("Pop"));
  EXPECT_LT(X(anim), 10);
  Frames(3);
  EXPECT_FALSE(anim->IsPlaying("Pop"));
  EXPECT_FLOAT_EQ(X(anim), 10);
  anim->transform().localPosition.x = 3;  // a stopped clip no longer writes
  Frame();
  EXPECT_FLOAT_EQ(X(anim), 3);
}

TEST_F(AnimationTest, PlayRestartsAndUnknownNamesDoNothing) {
  Animation* anim = Player();
  anim->AddClip(Slide("Slide", WrapMode::Once));
  anim->AddClip(Slide("Other", WrapMode::Loop));
  anim->Play("Slide");
  Frames(30);
  EXPECT_NEAR(anim->GetTime("Slide"), 0.5f, 1e-4);

  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_FALSE(anim->CrossFade("Nope", 0.2f));
  // Stop with an unknown name must not be taken for Stop without a name, which would end "Slide"
  // as well; the checks below show it still playing at 0.5 s.
  anim->Stop("Nope");
  anim->SetTime("Nope", 3);
  EXPECT_TRUE(anim->IsPlaying("Slide"));
  EXPECT_NEAR(anim->GetTime("Slide"), 0.5f, 1e-4);
  EXPECT_EQ(anim->GetTime("Nope"), 0);
  EXPECT_EQ(anim->GetLength("Nope"), 0);
  EXPECT_EQ(anim->GetClip("Nope"), nullptr);

  EXPECT_TRUE(anim->Play("Slide"));
  EXPECT_EQ(anim->GetTime("Slide"), 0);
  Frame();
  // Play was called between frames, so the next frame already advances the clip by 1/60 s. A clip
  // started inside a frame behaves differently and first shows its pose at time 0.
  EXPECT_NEAR(X(anim), 10.f / 60, 1e-4);
  EXPECT_EQ(anim->GetLength("Slide"), 1);

  anim->Play("Other");  // playing one clip stops the others
  EXPECT_FALSE(anim->IsPlaying("Slide"));
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

namespace {
// Plays "Slide" from its own frame step, once.
class PlayOnUpdate : public Component {
 public:
  Animation* anim = nullptr;
  void Update() override {
    if (anim) anim->Play("Slide");
    // Clearing the pointer makes this a single start. Playing again on each Update would set the
    // clip back to 0 every frame, and its time would never grow.
    anim = nullptr;
  }
};
}  // namespace

TEST_F(AnimationTest, AClipPlayedDuringAFrameShowsItsFirstPoseThatFrame) {
  Animation* anim = Player();
  anim->AddClip(Slide("Slide", WrapMode::Once));
  // A start value that is not on the clip's first pose, so x = 0 after the frame proves that the
  // pose was written and was not just left over.
  anim->transform().localPosition.x = 7;
  anim->gameObject()->AddComponent<PlayOnUpdate>()->anim = anim;
  Frame();
  // The clip was started within this frame, so the frame's time is not added to it: the pose at 0
  // is shown first, and time begins to run with the following frame.
  EXPECT_EQ(anim->GetTime("Slide"), 0);
  EXPECT_FLOAT_EQ(X(anim), 0);
  Frame();
  EXPECT_NEAR(anim->GetTime("Slide"), 1.f / 60, 1e-6);
}

TEST_F(AnimationTest, ATimeJumpToTheEndFinishesOnTheNextStep) {
  Animation* anim = Player();
  anim->AddClip(Slide("Hide", WrapMode::Once));
  anim->Play("Hide");
  // The jump alone does not finish the clip. The next step must still write the end pose, x = 10,
  // before it stops the clip.
  anim->SetTime("Hide", anim->GetLength("Hide"));
  Frame();
  EXPECT_FLOAT_EQ(X(anim), 10);
  EXPECT_FALSE(anim->IsPlaying("Hide"));
}

TEST_F(AnimationTest, EventsFireOnceWhenCrossedWithTheirArgument) {
  Animation* anim = Player();
  auto* log = anim->gameObject()->AddComponent<EventLog>();
  AnimationClip clip("Pop", 1);
  // Events are added out of time order, one of them at each end of the clip. The one at 0 must
  // fire on the first frame, and the one at 1 must not be lost when the clip stops there.
  clip.AddEvent(0.5f, "Hit", std::string("mid")).AddEvent(0, "Tick").AddEvent(1, "Hit", 7.f);
  anim->AddClip(clip);
  anim->Play("Pop");
  Frame(0.25f);
  EXPECT_EQ(log->received, std::vector<std::string>{"Tick"});
  Frame(0.25f);  // lands exactly on 0.5
  // The previous frame ended exactly on the event at 0.5 and this one begins there, so an interval
  // that counted both its ends would log "Hit:mid" twice.
  Frame(0.25f);
  EXPECT_EQ(log->received, (std::vector<std::string>{"Tick", "Hit:mid"}));
  // Runs on to 1.75 s, well past the end: the last event fires once and the earlier ones do not
  // come round again.
  Frames(4, 0.25f);
  EXPECT_EQ(log->received, (std::vector<std::string>{"Tick", "Hit:mid", "Hit:7"}));
}

TEST_F(AnimationTest, EventsRepeatOnEveryLoopAndBothWaysOfAPingPong) {
  // Loop crosses the events at 0, 0.8, 1, 1.8 and 2 s. PingPong meets "Hit" at 0.8 going out and
  // at 1.2 coming back, then "Tick" at 2 s, where it turns; that turn must count once, not as an
  // arrival and a departure.
  struct Case {
    WrapMode mode;
    std::vector<std::string> expected;  // over 2.1 s of a one-second clip
  } cases[] = {
      {WrapMode::Loop, {"Tick", "Hit", "Tick", "Hit", "Tick"}},
      {WrapMode::PingPong, {"Tick", "Hit", "Hit", "Tick"}},
  };
  for (const Case& c : cases) {
    Animation* anim = Player();
    auto* log = anim->gameObject()->AddComponent<EventLog>();
    AnimationClip clip("Flashing", 1, c.mode);
    clip.AddEvent(0, "Tick").AddEvent(0.8f, "Hit");
    anim->AddClip(clip);
    anim->Play("Flashing");
    Frames(21, 0.1f);
    EXPECT_EQ(log->received, c.expected) << static_cast<int>(c.mode);
    Scene::Teardown();
  }
}

TEST_F(AnimationTest, AnEventThatSwitchesClipsStopsTheRestOfTheOldClipsEvents) {
  Animation* anim = Player();
  auto* log = anim->gameObject()->AddComponent<EventLog>();
  log->switchTo = anim;
  AnimationClip a("A", 1);
  a.AddEvent(0.3f, "Switch").AddEvent(0.4f, "Late");
  anim->AddClip(a);
  anim->AddClip(Slide("B", WrapMode::Once));
  anim->Play("A");
  Frame(0.25f);
  // This frame runs from 0.25 to 0.5 s and so crosses both events. "Switch" starts "B" in the
  // middle of the delivery, and "Late", due in the same frame, must then be dropped because "A" no
  // longer plays.
  Frame(0.25f);
  EXPECT_EQ(log->received, std::vector<std::string>{"Switch"});
  EXPECT_TRUE(anim->IsPlaying("B"));
  EXPECT_FALSE(anim->IsPlaying("A"));
}

TEST_F(AnimationTest, CrossFadeBlendsHalfwayThenStopsTheOldClip) {
  Animation* anim = Player();
  // The child must carry this name, since the Hold clips address it by the path "Hat".
  GameObject* hat = GameObject::Create("Hat", &anim->transform());
  auto* sprite = anim->gameObject()->AddComponent<SpriteRenderer>();
  anim->AddClip(Hold("Idle", 0, true));
  anim->AddClip(Hold("Bump", 10, false));
  anim->Play("Idle");
  Frames(5);
  EXPECT_FLOAT_EQ(X(anim), 0);
  ASSERT_TRUE(anim->CrossFade("Bump", 1));
  // 20 frames are a third of the one-second fade, so x = 10 * 1/3.
  Frames(20);  // Bump weighs 1/3: stepped values still follow the heavier Idle
  EXPECT_NEAR(X(anim), 10.f / 3, 0.05);
  EXPECT_EQ(sprite->sprite, "Idle");
  EXPECT_TRUE(hat->activeSelf());
  // At the halfway point only x is checked: both clips weigh the same here, so the stepped values
  // have no clear winner.
  Frames(10);
  EXPECT_NEAR(X(anim), 5, 0.05);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Bump"));
  Frames(10);  // Bump weighs 2/3 and decides
  EXPECT_NEAR(X(anim), 10 * 2.f / 3, 0.05);
  EXPECT_EQ(sprite->sprite, "Bump");
  EXPECT_FALSE(hat->activeSelf());
  // In all 61 frames have passed since the fade began, just over its one second, so the old clip
  // is stopped and x is exactly that of "Bump".
  Frames(21);
  EXPECT_FLOAT_EQ(X(anim), 10);
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_TRUE(anim->IsPlaying("Bump"));

  anim->CrossFade("Idle", 1);  // and back: early in the fade the old clip still decides
  Frames(10);
  EXPECT_EQ(sprite->sprite, "Bump");
  EXPECT_FALSE(hat->activeSelf());
  // 40 frames into the fade back "Idle" weighs 2/3, so the stepped values have changed over
  // although the fade is not finished.
  Frames(30);
  EXPECT_EQ(sprite->sprite, "Idle");
  EXPECT_TRUE(hat->activeSelf());
}

TEST_F(AnimationTest, UnscaledPlayersRunWhileTheGameClockStands) {
  Animation* board = Player();
  Animation* panel = Player();
  panel->useUnscaledTime = true;
  board->AddClip(Slide("Slide", WrapMode::Once));
  panel->AddClip(Slide("Slide", WrapMode::Once));
  board->Play("Slide");
  panel->Play("Slide");
  // With the game clock at 0 the board's clip must stay at time 0 but keep playing, while the
  // panel advances by the real step of each frame.
  Time::timeScale = 0;
  Frames(30);
  EXPECT_NEAR(panel->GetTime("Slide"), 0.5f, 1e-4);
  EXPECT_NEAR(X(panel), 5, 1e-3);
  EXPECT_EQ(board->GetTime("Slide"), 0);
  // 61 frames in all take the panel past its one second.
  Frames(31);
  EXPECT_FALSE(panel->isPlaying());
  EXPECT_TRUE(board->isPlaying());
}

TEST_F(AnimationTest, TheDefaultClipPlaysAtStartAndClonesShareClipsNotState) {
  GameObject* prefab = GameObject::Create("prefab");
  Animation* anim = Player(prefab);
  anim->clip = std::make_shared<const AnimationClip>(Slide("Idle", WrapMode::Loop));
  anim->AddClip(Slide("Pop", WrapMode::Once));
  GameObject* clone = GameObject::Instantiate(prefab);
  auto* cloneAnim = clone->GetComponent<Animation>();
  // The flag must be changed before the first frame, since that is when the default clip starts by
  // itself.
  anim->playAutomatically = false;  // the clone was copied before: it still plays on its own

  Frame();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(cloneAnim->IsPlaying("Idle"));
  EXPECT_EQ(cloneAnim->GetClip("Pop"), anim->GetClip("Pop"));  // one clip, two players
  anim->Play("Pop");
  EXPECT_FALSE(cloneAnim->IsPlaying("Pop"));
  // Play without a name starts the default clip, here "Idle", in place of "Pop".
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("Idle"));
}

TEST_F(AnimationTest, APlayerThatStoodIdleStartsAgainWhicheverWayItsClipIsStarted) {
  // A player with nothing to play is skipped by the frame step, so each way of starting a clip
  // must bring it back. The last case only sets a flag on the state, without calling the player to
  // start it.
  struct Case {
    const char* name;
    void (*start)(Animation&);
  } cases[] = {
      {"Play", [](Animation& a) { a.Play("Slide"); }},
      {"PlayDefault", [](Animation& a) { a.Play(); }},
      {"CrossFade", [](Animation& a) { a.CrossFade("Slide", 0.2f); }},
      {"EnabledByHand", [](Animation& a) { a.GetState("Slide")->enabled = true; }},
  };
  for (const Case& c : cases) {
    Animation* anim = Player();
    anim->clip = std::make_shared<const AnimationClip>(Slide("Slide", WrapMode::Once));
    // Otherwise the clip would start by itself on the first frame and the player would never stand
    // idle.
    anim->playAutomatically = false;
    anim->AddClip(anim->clip);
    Frames(5);  // nothing plays: the frames pass the player over
    c.start(*anim);
    Frames(30);
    EXPECT_NEAR(anim->GetTime("Slide"), 0.5f, 1e-4) << c.name;
    EXPECT_NEAR(X(anim), 5, 1e-3) << c.name;
    Scene::Teardown();
  }
}

TEST_F(AnimationTest, AStateHandedOutBeforeThePlayerStoodIdleCanStillBeSetPlayingByHand) {
  Animation* anim = Player();
  anim->AddClip(Slide("Slide", WrapMode::Once));
  // The pointer is fetched before the idle frames and used after them, so it must stay valid, and
  // waking the player cannot depend on a fresh call to GetState.
  AnimationState* state = anim->GetState("Slide");
  Frames(5);
  state->enabled = true;
  Frames(30);
  EXPECT_NEAR(anim->GetTime("Slide"), 0.5f, 1e-4);
  EXPECT_NEAR(X(anim), 5, 1e-3);
}

TEST_F(AnimationTest, AClipAloneShowsWhatBlendingItWouldAndOneAnimatingAPropertyTwiceIsAveraged) {
  Animation* anim = Player();
  GameObject* child = GameObject::Create("Body", &anim->transform());
  AnimationClip twice("Twice", 1, WrapMode::Loop);
  twice.SetCurve("Body", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 4, 1, 4));
  // Built by hand past SetCurve, which would replace: the pose averages the two, as two clips would be.
  twice.curves.push_back({"Body", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0, 8, 1, 8)});
  // The slashes around the path must be ignored. The mean of 2 and 4 is 3 only if "/Body/" and
  // "Body" reach the same child; if the first were not found, the scale would be 4.
  twice.SetCurve("/Body/", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 2, 1, 2));
  twice.curves.push_back({"Body", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0, 4, 1, 4)});
  anim->AddClip(twice);
  anim->AddClip(Slide("Slide", WrapMode::Loop));
  anim->Play("Twice");
  Frame();
  // Equal shares of the constant curves 4 and 8 give 6; if the later curve simply overwrote the
  // earlier one, y would be 8.
  EXPECT_FLOAT_EQ(child->transform.localPosition.y, 6);
  EXPECT_FLOAT_EQ(child->transform.localScale.x, 3);

  // Fading in alone, a clip's weight divides out: the pose is the clip's own.
  anim->Stop();
  anim->CrossFade("Slide", 1);
  anim->SetTime("Slide", 0.25f);
  Frame();
  // Shows that the fade is still under way, so the next check really tests the division by the
  // weight. Without it, x would be only a small part of the expected 2.67.
  EXPECT_LT(anim->GetState("Slide")->weight, 1);
  EXPECT_FLOAT_EQ(X(anim), 10 * (0.25f + 1.f / 60));
}
