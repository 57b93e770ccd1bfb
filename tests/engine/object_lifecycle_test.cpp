// Lifecycle order, deferred destruction, activation, cloning and lookup of scene objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {
// Shared log for the components in this file. As they all append to one list, a single comparison
// checks both which hooks ran and their order across objects.
std::vector<std::string> calls;

// Records every hook it receives as "<label>.<hook>".
class Counting : public Component {
 public:
  std::string label;
  explicit Counting(std::string l = "c") : label(std::move(l)) {}
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Overrides no hook, so it adds nothing to calls; it serves as a second component type.
class Silent : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  // Cleared before each test rather than after, because Scene::Teardown may still run hooks that
  // append to the list.
  void SetUp() override { calls.clear(); }
  void TearDown() override { Scene::Teardown(); }
  static void Frame() { Scene::Step(1.f / 60); }
};

using Calls = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndStartWaitsForTheFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Counting>("a");
  // Awake and OnEnable run inside AddComponent, before any frame. Start then comes once, in the
  // first frame, ahead of the first Update.
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  Frame();
  Frame();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreAwokenButNotStartedUntilActivated) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Counting>("a");
  Frame();
  EXPECT_EQ(calls, (Calls{"a.Awake"}));
  // Activation brings the missing OnEnable at once, without repeating Awake; Start and Update
  // follow in the next frame.
  go->SetActive(true);
  Frame();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
  go->SetActive(false);
  Frame();
  // Checking the last entry is enough: an Update in the frame after deactivation would have come
  // behind OnDisable.
  EXPECT_EQ(calls.back(), "a.OnDisable");
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesOnly) {
  GameObject* go = GameObject::Create("a");
  auto* a = go->AddComponent<Counting>("a");
  auto* b = go->AddComponent<Counting>("b");
  Frame();
  calls.clear();
  a->SetEnabled(false);
  Frame();
  // OnDisable is recorded during SetEnabled, before the frame, and so stands ahead of b.Update.
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "b.Update"}));
  EXPECT_FALSE(a->isActiveAndEnabled());
  EXPECT_TRUE(b->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameChildrenFirst) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Counting>("p");
  GameObject* child = GameObject::Create("child", &parent->transform);
  child->AddComponent<Counting>("c");
  // These refs do not keep the objects alive; they turn false once the objects are gone, which the
  // checks at the end rely on.
  Ref<GameObject> parentRef(parent), childRef(child);
  // Uses up both Start calls, so that the list compared below holds just the frame in which
  // destruction happens.
  Frame();
  calls.clear();

  GameObject::Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  // Destroying the parent marks its child right away, although both still get their Update in the
  // coming frame.
  EXPECT_TRUE(child->IsDestroyed());
  Frame();
  EXPECT_EQ(calls, (Calls{"p.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_EQ(Scene::ObjectCount(), 0u);
}

TEST_F(LifecycleTest, AnObjectDestroyedDuringItsOwnUpdateFinishesTheFrame) {
  class SelfDestroying : public Component {
   public:
    int steps = 0;
    void Update() override {
      GameObject::Destroy(gameObject());
      ++steps;  // still safe: nothing is freed while the frame runs
    }
  };
  GameObject* go = GameObject::Create("x");
  Ref<SelfDestroying> ref(go->AddComponent<SelfDestroying>());
  // One frame suffices, because the first Update runs in the same step as Start and the object is
  // freed when that step ends.
  Frame();  // Start
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* a = go->AddComponent<Counting>("a");
  go->AddComponent<Silent>();
  Ref<Counting> ref(a);
  // Given a component instead of an object, Destroy removes that component alone, again at the end
  // of the frame.
  GameObject::Destroy(a);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Counting>(), nullptr);
  EXPECT_NE(go->GetComponent<Silent>(), nullptr);
}

TEST_F(LifecycleTest, RefsStayNullWhenTheSlotIsReused) {
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> stale(first);
  GameObject::Destroy(first);
  Frame();
  // The new object may take the place of the freed one. A Ref that remembered only the place would
  // then come back to life and point at second.
  GameObject* second = GameObject::Create("second");
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<GameObject>(second).Get(), second);
}

TEST_F(LifecycleTest, FindUsesNamesAndSkipsInactiveObjects) {
  GameObject* a = GameObject::Create("Slot_1x2");
  EXPECT_EQ(GameObject::Find("Slot_1x2"), a);
  // A lookup by name has to follow the rename: the old name stops matching at once and the new one
  // starts to.
  a->SetName("Slot_2x2");
  EXPECT_EQ(GameObject::Find("Slot_1x2"), nullptr);
  EXPECT_EQ(GameObject::Find("Slot_2x2"), a);
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("Slot_2x2"), nullptr);
  EXPECT_EQ(GameObject::FindAny("Slot_2x2"), a);
}

TEST_F(LifecycleTest, FindObjectsOfTypeIsKeptPerKindAndSeesDerivedKinds) {
  class Base : public Component {};
  class Derived : public Base {};
  GameObject::Create("a")->AddComponent<Base>();
  GameObject::Create("b")->AddComponent<Derived>();
  GameObject* hidden = GameObject::Create("c");
  hidden->AddComponent<Derived>();
  hidden->SetActive(false);
  // Base matches a and b, as b holds a Derived. Derived matches b alone, and passing true adds the
  // inactive c, making two.
  EXPECT_EQ(Scene::FindObjectsOfType<Base>().size(), 2u);
  EXPECT_EQ(Scene::FindObjectsOfType<Derived>().size(), 1u);
  EXPECT_EQ(Scene::FindObjectsOfType<Derived>(true).size(), 2u);
  EXPECT_EQ(Scene::FindObjectsOfType<Silent>().size(), 0u);
}

// The kinds a type matches are remembered; a kind whose components were all gone when first asked about
// must still be found once it has components again, and in the order kinds came.
TEST_F(LifecycleTest, FindObjectsOfTypeFindsAKindThatWasEmptyWhenFirstAsked) {
  // Types declared inside the test are distinct from those of other tests, so these kinds have no
  // components or earlier lookups behind them.
  class Base : public Component {};
  class Early : public Base {};
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Early>();  // Early's kind comes first
  GameObject::Destroy(gone);
  // Completes the destruction, so Early is a known kind without components when Base is first
  // looked up below.
  Frame();
  Base* base = GameObject::Create("base")->AddComponent<Base>();
  EXPECT_EQ(Scene::FindObjectsOfType<Base>(), (std::vector<Base*>{base}));
  EXPECT_EQ(Scene::FindObjectOfType<Early>(), nullptr);

  Early* early = GameObject::Create("early")->AddComponent<Early>();
  // Results are grouped by kind, in the order the kinds first appeared. Early came before Base, so
  // early is listed first although base was created earlier; FindObjectOfType returns the head of
  // the same order.
  EXPECT_EQ(Scene::FindObjectsOfType<Base>(), (std::vector<Base*>{early, base}));
  EXPECT_EQ(Scene::FindObjectOfType<Base>(), early);
  EXPECT_EQ(Scene::FindObjectsOfType<Early>(), (std::vector<Early*>{early}));
}

TEST_F(LifecycleTest, ChildrenKeepTheirOrderAndWorldTransform) {
  GameObject* p = GameObject::Create("p");
  p->transform.localPosition = {1, 2, 0};
  p->transform.localRotation = 90;
  p->transform.localScale = {2, 2, 1};
  GameObject* c = GameObject::Create("c", &p->transform);
  c->transform.localPosition = {1, 0, 0};
  // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns a
  // quarter to (0, 2), and moves by (1, 2) to (1, 4).
  Vector3 w = c->transform.position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);

  GameObject* d = GameObject::Create("d", &p->transform);
  d->transform.SetAsFirstSibling();
  EXPECT_EQ(p->transform.GetChild(0), &d->transform);
  EXPECT_EQ(c->transform.GetSiblingIndex(), 1);

  // With no parent left, the local values must take over what the parent contributed: local y
  // becomes 4 and the scale becomes 2.
  c->transform.SetParent(nullptr);  // keeps its world place
  EXPECT_NEAR(c->transform.localPosition.y, 4, 1e-5);
  EXPECT_NEAR(c->transform.lossyScale().x, 2, 1e-5);

  // This fixture does not capture the log in SetUp, so capturing is limited to the one call
  // expected to report an error.
  Log::StartCapture();
  p->transform.SetParent(&d->transform);  // would make a cycle
  EXPECT_EQ(p->transform.parent(), nullptr);
  EXPECT_EQ(Log::TakeCaptured().size(), 1u);
  Log::StopCapture();
}

TEST_F(LifecycleTest, CloningCopiesTheTreeAndWakesTheCopy) {
  GameObject* tmpl = GameObject::Create("Chip");
  tmpl->tag = "Chip";
  tmpl->AddComponent<Counting>("t");
  GameObject* child = GameObject::Create("Shadow", &tmpl->transform);
  child->transform.localPosition = {0, -0.1f, 0};
  child->AddComponent<Silent>();
  // Drops the template's own Awake and OnEnable, leaving only what cloning triggers.
  calls.clear();

  GameObject* copy = GameObject::Instantiate(tmpl);
  EXPECT_NE(copy, tmpl);
  EXPECT_EQ(copy->tag, "Chip");
  // The label "t" shows that the component's fields were copied. Start is absent because no frame
  // has run since.
  EXPECT_EQ(calls, (Calls{"t.Awake", "t.OnEnable"}));
  ASSERT_EQ(copy->transform.childCount(), 1);
  GameObject* copyChild = copy->transform.GetChild(0)->gameObject();
  EXPECT_EQ(copyChild->name(), "Shadow");
  EXPECT_FLOAT_EQ(copyChild->transform.localPosition.y, -0.1f);
  EXPECT_NE(copyChild->GetComponent<Silent>(), child->GetComponent<Silent>());
  // The cloned component must belong to the copy, not keep pointing at the template's object.
  EXPECT_EQ(copy->GetComponent<Counting>()->gameObject(), copy);
}

namespace {
// Records its late steps as "<label>.Late"; idles them once it has seen `lateSteps` of them.
class Resting : public Component {
 public:
  std::string label;
  int lateSteps = 1;
  explicit Resting(std::string l) : label(std::move(l)) {}
  void LateUpdate() override {
    calls.push_back(label + ".Late");
    // The countdown is not reset on waking. With lateSteps at 1 the first step brings it to 0 and
    // idles; after a Wake the next step brings it to -1 and idles again, so each wake yields one
    // step.
    if (--lateSteps <= 0) SetLateUpdateIdle(true);
  }
  void Wake() { SetLateUpdateIdle(false); }
};

// Wakes `target` from its frame step.
class Waker : public Component {
 public:
  Resting* target = nullptr;
  void Update() override {
    if (target) target->Wake();
    // Cleared so that the target is woken in one frame only.
    target = nullptr;
  }
};
}  // namespace

TEST_F(LifecycleTest, AnIdleLateStepIsPassedOverUntilWokenAndKeepsItsPlaceAsTheListCloses) {
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Resting>("gone")->lateSteps = 1000;
  Resting* a = GameObject::Create("a")->AddComponent<Resting>("a");
  Resting* b = GameObject::Create("b")->AddComponent<Resting>("b");
  // Large enough that b never goes idle during this test.
  b->lateSteps = 1000;
  Frame();
  EXPECT_EQ(calls, (Calls{"gone.Late", "a.Late", "b.Late"}));

  // Destroying the first one closes the list up: a stays idle, b keeps stepping, in their order.
  calls.clear();
  GameObject::Destroy(gone);
  Frame();
  Frame();
  // Destruction waits for the end of the frame, so gone still has a late step in the first of the
  // two frames.
  EXPECT_EQ(calls, (Calls{"gone.Late", "b.Late", "b.Late"}));

  // Woken during the frame's steps, it has its late step in that very frame, once, and idles again.
  calls.clear();
  b->gameObject()->AddComponent<Waker>()->target = a;
  Frame();
  Frame();
  // Update runs before LateUpdate, so a wakes in time for the same frame, and it steps ahead of b
  // because idling did not cost it its place. In the second frame it is idle again.
  EXPECT_EQ(calls, (Calls{"a.Late", "b.Late", "b.Late"}));
}
