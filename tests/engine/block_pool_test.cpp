// The free lists behind objects, components and routine frames: blocks come back only for their own size,
// and an object made in the memory of a destroyed one starts as new, with old handles to it dead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace {
std::vector<std::string> calls;

class Tally : public Component {
 public:
  int hits = 0;
  int ticks = 0;
  void Awake() override {
    calls.push_back("Awake");
    OnMessage("Hit", &Tally::Hit);
    StartRoutine(Ticking());
  }
  void Start() override { calls.push_back("Start"); }
  void Hit() { ++hits; }

 private:
  Routine Ticking() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

void Frame() { Scene::Step(1.f / 60); }

class BlockPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void TearDown() override { Scene::Teardown(); }
};
}  // namespace

TEST_F(BlockPoolTest, AFreedBlockComesBackOnlyForARequestOfItsSize) {
  if (BlockPool::bypassed) GTEST_SKIP() << "the sanitizer build hands every block to the system";
  void* a = BlockPool::Allocate(40);
  BlockPool::Free(a, 40);
  void* otherSize = BlockPool::Allocate(24);
  void* sameClass = BlockPool::Allocate(48);  // 33 to 48 bytes share a class
  void* next = BlockPool::Allocate(40);
  EXPECT_NE(otherSize, a);
  EXPECT_EQ(sameClass, a);
  EXPECT_NE(next, a);  // a is in use again
  for (auto [p, n] : {std::pair{otherSize, 24}, {sameClass, 48}, {next, 40}}) BlockPool::Free(p, n);
  // Beyond the largest class the pool keeps nothing: the block is the system's.
  void* big = BlockPool::Allocate(BlockPool::largest + 1);
  BlockPool::Free(big, BlockPool::largest + 1);
  void* small = BlockPool::Allocate(16);
  EXPECT_NE(small, big);
  BlockPool::Free(small, 16);
}

TEST_F(BlockPoolTest, AnObjectMadeWhereADestroyedOneWasStartsAsNewAndOldHandlesStayDead) {
  GameObject* first = GameObject::Create("piece");
  Tally* old = first->AddComponent<Tally>();
  Frame();
  Frame();
  first->SendMessage("Hit");
  ASSERT_EQ(old->hits, 1);
  ASSERT_EQ(old->ticks, 2);
  Ref<GameObject> oldObject = first;
  Ref<Tally> oldTally = old;
  GameObject::Destroy(first);
  Frame();
  calls.clear();

  GameObject* second = GameObject::Create("piece");
  Tally* fresh = second->AddComponent<Tally>();
  if (!BlockPool::bypassed) {
    EXPECT_EQ(static_cast<void*>(second), static_cast<void*>(first));  // the memory was reused
    EXPECT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
  }
  EXPECT_FALSE(oldObject);
  EXPECT_FALSE(oldTally);
  EXPECT_EQ(fresh->hits, 0);
  EXPECT_EQ(fresh->ticks, 0);
  Frame();
  second->SendMessage("Hit");
  // One handler and one routine: nothing of the destroyed component carried over.
  EXPECT_EQ(fresh->hits, 1);
  EXPECT_EQ(fresh->ticks, 1);
  Frame();
  EXPECT_EQ(fresh->ticks, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "Start"}));
  EXPECT_EQ(Routines::RunningCount(), 1u);
}

TEST_F(BlockPoolTest, TheSanitizerStillSeesADestroyedObjectRead) {
  if (!BlockPool::bypassed) GTEST_SKIP() << "only the address sanitizer build can see it";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GameObject* go = GameObject::Create("gone");
  GameObject::Destroy(go);
  Frame();
  EXPECT_DEATH(
      {
        volatile bool active = go->activeSelf();
        (void)active;
      },
      "use-after-free");
}
