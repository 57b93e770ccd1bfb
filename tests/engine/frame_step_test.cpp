// Which components a frame steps: the frame passes over sleeping and disabled ones in bulk, yet a step that
// wakes, idles, enables or disables a component later in the frame's order takes effect in that same frame,
// also across the bulk boundaries of a long list and after destroyed entries are compacted away.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
std::vector<int> stepped;
std::vector<int> lateStepped;

class Stepper : public Component {
 public:
  int label = 0;
  std::function<void()> onUpdate;
  void Update() override {
    stepped.push_back(label);
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { lateStepped.push_back(label); }
  void Sleep(bool idle) {
    SetUpdateIdle(idle);
    SetLateUpdateIdle(idle);
  }
};

class FrameStepTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
  // `count` steppers, each on an object of its own, started.
  std::vector<Stepper*> Make(int count) {
    std::vector<Stepper*> made;
    for (int i = 0; i < count; i++) {
      Stepper* s = GameObject::Create("s")->AddComponent<Stepper>();
      s->label = i;
      made.push_back(s);
    }
    Frame();
    return made;
  }
  static void Frame() {
    stepped.clear();
    lateStepped.clear();
    Scene::Step(1.f / 60);
  }
};

std::vector<int> Except(int count, std::vector<int> left) {
  std::vector<int> out;
  for (int i = 0; i < count; i++)
    if (std::find(left.begin(), left.end(), i) == left.end()) out.push_back(i);
  return out;
}
}  // namespace

TEST_F(FrameStepTest, ChangesMadeByAStepHoldForTheRestOfThatFrame) {
  constexpr int n = 150;  // three words of flags
  std::vector<Stepper*> s = Make(n);
  s[64]->Sleep(true);   // asleep from before the frame
  s[10]->Sleep(true);
  s[20]->SetEnabled(false);
  s[100]->SetEnabled(false);
  s[140]->gameObject()->SetActive(false);
  s[3]->onUpdate = [&] {
    s[5]->Sleep(true);  // same word, later
    s[10]->Sleep(false);
    s[20]->SetEnabled(true);
    s[64]->Sleep(false);  // next word, woken before it is reached
    s[70]->SetEnabled(false);
    s[100]->SetEnabled(true);
    s[140]->gameObject()->SetActive(true);
    s[1]->Sleep(true);  // already passed: stepped this frame, asleep from the next
  };
  Frame();
  EXPECT_EQ(stepped, Except(n, {5, 70}));
  s[3]->onUpdate = nullptr;
  Frame();
  EXPECT_EQ(stepped, Except(n, {1, 5, 70}));
  EXPECT_EQ(lateStepped, Except(n, {1, 5, 70}));
}

TEST_F(FrameStepTest, FlagsStayWithTheirComponentsWhenDestroyedOnesAreCompactedAway) {
  constexpr int n = 200;
  std::vector<Stepper*> s = Make(n);
  for (int i : {130, 131, 198}) s[static_cast<size_t>(i)]->Sleep(true);
  s[199]->SetEnabled(false);
  // A few holes stay until there are many; these are enough to close them all after the frame.
  std::vector<int> gone;
  for (int i = 0; i < 120; i++) {
    GameObject::Destroy(s[static_cast<size_t>(i)]->gameObject());
    gone.push_back(i);
  }
  Frame();
  Frame();
  auto without = [&](std::vector<int> more) {
    more.insert(more.end(), gone.begin(), gone.end());
    return Except(n, more);
  };
  EXPECT_EQ(stepped, without({130, 131, 198, 199}));
  s[130]->Sleep(false);
  s[199]->SetEnabled(true);
  Frame();
  EXPECT_EQ(stepped, without({131, 198}));
  EXPECT_EQ(lateStepped, without({131, 198}));
}

TEST_F(FrameStepTest, WithSkippingOffSleepersAreSteppedButDisabledOnesStillNot) {
  std::vector<Stepper*> s = Make(70);
  s[2]->Sleep(true);
  s[65]->gameObject()->SetActive(false);
  Scene::SetIdleSkipping(false);
  Frame();
  Scene::SetIdleSkipping(true);
  EXPECT_EQ(stepped, Except(70, {65}));
  EXPECT_EQ(lateStepped, Except(70, {2, 65}));  // the late step always passes over sleepers
}

TEST_F(FrameStepTest, MovingAnObjectWakesItsSleepersHoweverManySleptOrWereDestroyedAsleep) {
  GameObject* go = GameObject::Create("moved");
  auto* a = go->AddComponent<Stepper>();
  auto* b = go->AddComponent<Stepper>();
  auto* c = go->AddComponent<Stepper>();
  a->label = 0, b->label = 1, c->label = 2;
  Frame();
  a->Sleep(true);
  b->Sleep(true);
  b->Sleep(true);  // twice asleep is asleep once
  c->Sleep(true);
  GameObject::Destroy(c);  // leaves asleep
  Frame();
  EXPECT_EQ(stepped, std::vector<int>{});
  go->transform.SetPosition({1, 0, 0});
  Frame();
  EXPECT_EQ(stepped, (std::vector<int>{0, 1}));

  b->Sleep(true);  // asleep again, with nothing left over from before to wake by mistake
  Frame();
  EXPECT_EQ(stepped, std::vector<int>{0});
  go->transform.SetPosition({2, 0, 0});
  Frame();
  EXPECT_EQ(stepped, (std::vector<int>{0, 1}));
}
