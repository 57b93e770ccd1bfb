// Named messages: delivery to every component, required receivers, snapshots.
#include <gtest/gtest.h>

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
// Keeps two separate tallies: hits counts calls without an argument, last sums the integers
// delivered.
class Receiver : public Component {
 public:
  int hits = 0;
  int last = 0;
  void Awake() override {
    // The handlers are bound by name here, one without a parameter and one taking std::any; the
    // names must match those passed to SendMessage.
    OnMessage("OnHit", &Receiver::OnHit);
    OnMessage("Add", &Receiver::Add);
  }
  void OnHit() { ++hits; }
  void Add(const std::any& arg) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
    // argument that is not exactly an int leaves last alone. Adding rather than assigning exposes
    // a double delivery: 5 sent once gives 5, twice gives 10.
    if (auto* v = std::any_cast<int>(&arg)) last += *v;
  }
};

// Destroys its sibling receivers' object and adds a component while handling a message.
class Meddler : public Component {
 public:
  void Awake() override { OnMessage("OnHit", &Meddler::OnHit); }
  void OnHit() { gameObject()->AddComponent<Receiver>(); }
};

class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override {
    Log::StopCapture();
    Log::TakeCaptured();
    Scene::Teardown();
  }
};
}  // namespace

TEST_F(MessageTest, ReachesEveryComponentWithItsArgument) {
  GameObject* go = GameObject::Create("chip");
  auto* a = go->AddComponent<Receiver>();
  auto* b = go->AddComponent<Receiver>();
  go->SendMessage("OnHit");
  go->SendMessage("Add", 5);
  EXPECT_EQ(a->hits + b->hits, 2);
  EXPECT_EQ(a->last, 5);
  EXPECT_EQ(b->last, 5);
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(MessageTest, MissingRequiredReceiverIsALoggedErrorOnly) {
  GameObject* go = GameObject::Create("chip");
  go->SendMessage("GravityReaction");
  // The options value picks how a missing receiver is treated; it is not a message argument. This
  // send must log nothing, so the single line expected below comes from the first one.
  go->SendMessage("JellyCrush", SendMessageOptions::DontRequireReceiver);
  auto lines = Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "SendMessage GravityReaction has no receiver!");
}

TEST_F(MessageTest, InactiveObjectsReceiveNothing) {
  GameObject* go = GameObject::Create("chip");
  auto* r = go->AddComponent<Receiver>();
  go->SetActive(false);
  go->SendMessage("OnHit", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(r->hits, 0);
}

TEST_F(MessageTest, ComponentsAddedDuringDispatchWaitForTheNextMessage) {
  GameObject* go = GameObject::Create("chip");
  go->AddComponent<Meddler>();
  go->SendMessage("OnHit");
  auto receivers = go->GetComponents<Receiver>();
  // Stops the test here if the count is wrong, since the next check reads element 0.
  ASSERT_EQ(receivers.size(), 1u);
  EXPECT_EQ(receivers[0]->hits, 0);
}

TEST_F(MessageTest, ClonedHandlersCallTheCopyNotTheOriginal) {
  GameObject* tmpl = GameObject::Create("t");
  auto* original = tmpl->AddComponent<Receiver>();
  GameObject* copy = GameObject::Instantiate(tmpl);
  // The template is live and has its own handler, so a binding copied along with the component
  // would raise original->hits.
  copy->SendMessage("OnHit");
  EXPECT_EQ(original->hits, 0);
  EXPECT_EQ(copy->GetComponent<Receiver>()->hits, 1);
}
