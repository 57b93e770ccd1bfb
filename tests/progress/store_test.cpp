// The shop and the item displays: purchases good and bad, the counters and masks that follow every
// inventory change, and the once-per-installation seed grant.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "board/LevelProfile.h"
#include "content/Sounds.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "progress/ItemCounter.h"
#include "progress/ProfileAssistant.h"
#include "progress/QuorleStoreAssistant.h"
#include "progress/SeedReward.h"
#include "progress/UserProfileUtils.h"
#include "support/LogCapture.h"
#include "ui/AudioAssistant.h"
#include "ui/ItemMask.h"
#include "ui/UIAssistant.h"

namespace {
using Op = ItemMask::ComparisonOperator;

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    KeyValueStore::SetInt("FirstPass", 1);  // no first-pass routine
  }
  void TearDown() override {
    Scene::Teardown();
    KeyValueStore::UseMemory();
  }
  // The profile singleton, loaded, with the grant already made so the counts are the test's own.
  UserProfile& Loaded(const std::string& inventory) {
    KeyValueStore::SetInt("Lunched", 1);
    KeyValueStore::SetString(UserProfileUtils::inventoryKey, inventory);
    profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
    Scene::Step(frame);
    return *profiles->local_profile;
  }
  static Text* Counter(const std::string& item) {
    GameObject* go = GameObject::Create("Counter " + item);
    go->AddComponent<Text>();
    go->AddComponent<ItemCounter>(item);
    return go->GetComponent<Text>();
  }
  // A mask with one child; returns the child.
  static GameObject* Masked(const std::string& item, Op op, int value) {
    GameObject* go = GameObject::Create("Mask " + item);
    GameObject* child = GameObject::Create("Child", &go->transform);
    go->AddComponent<ItemMask>(item, op, value);
    return child;
  }
  std::string Stored() const { return KeyValueStore::GetString(UserProfileUtils::inventoryKey); }

  static constexpr float frame = 1.f / 60;
  HeadlessBackend backend;
  LogCapture log;
  ProfileAssistant* profiles = nullptr;
};
}  // namespace

TEST_F(StoreTest, APurchaseTakesTheSeedsAddsTheItemsAndWritesOneFrameLater) {
  UserProfile& profile = Loaded("seed:100;spoon:1");
  Sounds::Create();
  Text* spoons = Counter("spoon");
  Text* seeds = Counter("seed");
  GameObject* owned = Masked("spoon", Op::EqualGreater, 4);
  Scene::Step(frame);
  ASSERT_EQ(spoons->text, "1");
  ASSERT_FALSE(owned->activeSelf());
  size_t mark = backend.audio.Mark();

  EXPECT_TRUE(QuorleStoreAssistant::Purchase(100, "spoon", 3));
  EXPECT_EQ(profile.Item("seed"), 0);
  EXPECT_EQ(profile.Item("spoon"), 4);
  EXPECT_EQ(spoons->text, "4");  // at once, not on a later frame
  EXPECT_EQ(seeds->text, "0");
  EXPECT_TRUE(owned->activeSelf());
  EXPECT_EQ(backend.audio.NamesSince(mark), std::vector<std::string>{"Buy"});
  EXPECT_EQ(Stored(), "seed:100;spoon:1");
  Scene::Step(frame);
  EXPECT_EQ(Stored(), "seed:0;spoon:4");
}

TEST_F(StoreTest, RefusedPurchasesChangeNothing) {
  struct Case {
    int price;
    std::string item;
    int count;
    bool logged;  // a purchase that cannot be meant; too few seeds is an ordinary refusal
  };
  const Case cases[] = {
      {100, "spoon", 3, false},          // 99 seeds
      {-50, "spoon", 1, true},           // would pay the player
      {10, "spoon", -2, true},           // would take items away
      {10, "", 1, true},                 // no item
      {10, "sp;oon", 1, true},           // cannot be stored
      {10, "hand", INT_MAX, true},       // the hand count would overflow
      {0, "seed", INT_MAX - 98, true},   // so would the seeds themselves
  };
  UserProfile& profile = Loaded("seed:99;hand:2");
  Text* seeds = Counter("seed");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item + " x" + std::to_string(c.count) + " for " + std::to_string(c.price));
    EXPECT_FALSE(QuorleStoreAssistant::Purchase(c.price, c.item, c.count));
    EXPECT_EQ(profile.Item("seed"), 99);
    EXPECT_EQ(profile.Item("hand"), 2);
    EXPECT_EQ(profile.Item("spoon"), 0);
    EXPECT_EQ(profile.inventory.size(), 2u);
    EXPECT_EQ(seeds->text, "99");
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_PRED2(Contains, lines[0], "refused");
    }
    Scene::Step(frame);
    EXPECT_EQ(Stored(), "seed:99;hand:2");
  }
  // Up to the limit exactly is fine.
  EXPECT_TRUE(QuorleStoreAssistant::Purchase(0, "hand", INT_MAX - 2));
  EXPECT_EQ(profile.Item("hand"), INT_MAX);
}

TEST_F(StoreTest, APurchaseBeforeTheProfileLoadsIsRefused) {
  GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  EXPECT_FALSE(QuorleStoreAssistant::Purchase(0, "spoon", 1));
  EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(StoreTest, MasksCompareTheCountFiveWays) {
  struct Case {
    Op op;
    bool shownAt[3];  // for counts 0, 1, 2 against the value 1
  };
  const Case cases[] = {{Op::Less, {true, false, false}},
                        {Op::Greater, {false, false, true}},
                        {Op::Equal, {false, true, false}},
                        {Op::EqualLess, {true, true, false}},
                        {Op::EqualGreater, {false, true, true}}};
  UserProfile& profile = Loaded("");
  std::vector<GameObject*> shown;
  for (const Case& c : cases) shown.push_back(Masked("rainbow", c.op, 1));
  Scene::Step(frame);
  for (int count = 0; count < 3; ++count) {
    profile.Item("rainbow", count);
    ItemCounter::RefreshAll();
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i]->activeSelf(), cases[i].shownAt[count]) << "operator " << i << ", count " << count;
  }
}

TEST_F(StoreTest, TheSeedGrantComesOnceAndAgainAfterClearData) {
  KeyValueStore::SetString(UserProfileUtils::inventoryKey, "seed:12");
  // Pages are built before the profile loads: this counter cannot grant yet.
  Text* early = Counter("seed");
  profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  EXPECT_EQ(KeyValueStore::GetInt("Lunched"), 0);
  EXPECT_EQ(early->text, "0");
  Scene::Step(frame);  // the profile loads, the counter's refresh grants
  EXPECT_EQ(early->text, "0");
  ItemCounter::RefreshAll();
  EXPECT_EQ(early->text, "300");  // a plain assignment: the 12 stored seeds are not added to
  EXPECT_EQ(KeyValueStore::GetInt("Lunched"), 1);
  EXPECT_EQ(Stored(), "seed:300");  // stored with the flag, so closing the game now keeps it

  profiles->local_profile->Item("seed", 40);
  Text* later = Counter("seed");
  ItemCounter::RefreshAll();
  EXPECT_EQ(later->text, "40");

  profiles->ClearData();
  EXPECT_EQ(later->text, "300");
  EXPECT_EQ(early->text, "300");
  EXPECT_EQ(KeyValueStore::GetInt("Lunched"), 1);
}

TEST_F(StoreTest, CountersKeepTheirItemAndFailQuietlyWithoutText) {
  UserProfile& profile = Loaded("bombs:2;seed:7");
  Text* bombs = Counter("bombs");
  GameObject* bare = GameObject::Create("NoText");
  bare->AddComponent<ItemCounter>("bombs");
  for (int i = 0; i < 3; ++i) ItemCounter::RefreshAll();
  EXPECT_EQ(bombs->text, "2");
  GameObject::Destroy(bombs->gameObject());
  Scene::Step(frame);
  profile.Item("bombs", 5);
  ItemCounter::RefreshAll();  // the destroyed counter is skipped
  EXPECT_TRUE(log.Take().empty());
}

TEST_F(StoreTest, TheCatalogueDescribesEveryItemAButtonCanSelect) {
  QuorleStoreAssistant store;
  for (const char* id : {"spoon", "finger", "hand", "shaker", "bombs", "rainbow", "ladybird", "move", "time"}) {
    const QuorleStoreAssistant::ItemInfo* item = store.GetItemByID(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->name.empty());
    EXPECT_FALSE(item->description.empty());
  }
  EXPECT_EQ(store.GetItemByID("Spoon"), nullptr);  // ids match exactly
  EXPECT_EQ(store.GetItemByID("seed"), nullptr);
}

TEST_F(StoreTest, AWinPaysSeedsOnlyForStarsNewToTheLevel) {
  LevelProfile level;
  level.level = 3;
  level.firstStarScore = 1000;
  level.secondStarScore = 2000;
  level.thirdStarScore = 3000;
  struct Case {
    int best, score, paid;
  };
  const Case cases[] = {
      {0, 500, 0},     {0, 1000, 20},   {0, 3500, 60},  {1500, 2500, 20},
      {2500, 1200, 0},  // a lower score keeps the stars the level gave
      {3000, 9000, 0},
  };
  UserProfile& profile = Loaded("seed:5");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.best) + " then " + std::to_string(c.score));
    profile.score = {};
    if (c.best) profile.SetScore(3, c.best);
    profile.Item("seed", 5);
    EXPECT_EQ(SeedReward::Pay(profile, level, c.score), c.paid);
    EXPECT_EQ(profile.Item("seed"), 5 + c.paid);
  }
  profile.score = {};
  profile.Item("seed", INT_MAX - 10);
  EXPECT_EQ(SeedReward::Pay(profile, level, 3000), 10);  // held at the count's limit
  EXPECT_EQ(profile.Item("seed"), INT_MAX);
}
