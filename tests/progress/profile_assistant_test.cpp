// The profile's singleton: loading at its start step, when it writes, the maintenance operations and the
// first-pass routine.
#include <gtest/gtest.h>

#include "engine/clock/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "support/LogCapture.h"

namespace {
using Utils = UserProfileUtils;
constexpr float frame = 1.f / 60;

// Runs the profile singleton on an in-memory store with a fixed clock, so a test can seed keys,
// create the assistant, step frames and read back what was written. Much depends on the frame: the
// profile loads in the first one, and some work waits for the next.
class ProfileAssistantTest : public testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    // Noon UTC with a local offset of 3600 seconds, so times worked out from now are the same in
    // each run.
    Clock::SetFixed(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), 3600);
  }
  void TearDown() override {
    // The scene goes first, while its components still have the fixed clock and the in-memory
    // store under them.
    Scene::Teardown();
    Clock::UseSystem();
    KeyValueStore::UseMemory();
  }
  ProfileAssistant* Create() { return GameObject::Create("Profile")->AddComponent<ProfileAssistant>(); }
  // Steps n frames of a sixtieth of a second. Creating the component does not load the profile;
  // the first of these does.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Step(frame);
  }
  LogCapture log;
};
}  // namespace

TEST_F(ProfileAssistantTest, LoadsAtItsStartStepAndWritesNothingBefore) {
  KeyValueStore::SetString(Utils::inventoryKey, "seed:5");
  ProfileAssistant* assistant = Create();
  EXPECT_EQ(ProfileAssistant::main, assistant);
  EXPECT_EQ(assistant->local_profile, nullptr);

  // A page shown this early must not replace the stored record with a blank one.
  assistant->TryToSaveProfile("Loading");
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "seed:5");
  EXPECT_FALSE(KeyValueStore::HasKey(Utils::lastSaveKey));
  // The refused save is reported, in exactly one log entry.
  EXPECT_EQ(log.Take().size(), 1u);

  Frames(1);
  ASSERT_NE(assistant->local_profile, nullptr);
  EXPECT_EQ(assistant->local_profile->Item("seed"), 5);
  assistant->local_profile->Item("seed", 8);
  // Unlike SaveUserInventory, this writes at once: the new value is checked without another frame.
  assistant->TryToSaveProfile("LevelList");
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "seed:8");
}

TEST_F(ProfileAssistantTest, FirstPassRefillsLivesUntilTheFirstWin) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "FirstPass 1" : "FirstPass absent");
    // Each pass starts from a bare store; otherwise the lives and due time saved by the first
    // would carry over into the second.
    KeyValueStore::DeleteAll();
    if (won) KeyValueStore::SetInt("FirstPass", 1);
    KeyValueStore::SetString(Utils::inventoryKey, "live:3");
    // The next life is due in four minutes, far beyond the two frames stepped, so an ordinary
    // refill can't account for a full count.
    KeyValueStore::SetString(Utils::nextLiveTimeKey, Utils::DateCodeText(Clock::Now().AddMinutes(4)));
    ProfileAssistant* assistant = Create();
    Frames(1);  // the start step: the routine waits one frame first
    EXPECT_EQ(assistant->local_profile->Item("live"), 3);
    Frames(1);
    EXPECT_EQ(assistant->local_profile->Item("live"), won ? 3 : LiveSystemAssistant::lives_limit);
    // Both sides are booleans: before the first win the due time must be zero, and after it the
    // stored time must survive.
    EXPECT_EQ(assistant->local_profile->next_live_time.Ticks() == 0, !won);  // full means not armed
    Scene::Teardown();
  }
}

TEST_F(ProfileAssistantTest, SaveUserInventoryWritesOnTheNextFrame) {
  KeyValueStore::SetInt("FirstPass", 1);
  ProfileAssistant* assistant = Create();
  Frames(1);
  // Changes only the record in memory; the store sees it when the delayed save runs.
  assistant->local_profile->Item("spoon", 3);
  assistant->SaveUserInventory();
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "");
  Frames(1);
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "spoon:3");
}

TEST_F(ProfileAssistantTest, UnlockAllLevelsStartsFromTheStoredRecord) {
  KeyValueStore::SetInt("FirstPass", 1);
  KeyValueStore::SetString(Utils::inventoryKey, "seed:5");
  ProfileAssistant* assistant = Create();
  Frames(1);
  assistant->local_profile->Item("seed", 99);  // never written
  assistant->UnlockAllLevels();
  EXPECT_EQ(assistant->local_profile->current_level, 9999);
  // The record is read afresh before the level is raised, so the unsaved 99 is lost and the stored
  // 5 returns.
  EXPECT_EQ(assistant->local_profile->Item("seed"), 5);
  EXPECT_EQ(KeyValueStore::GetInt(Utils::currentLevelKey), 9999);
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "seed:5");
}

TEST_F(ProfileAssistantTest, ClearDataDeletesEveryKeyAndWritesAFreshRecord) {
  for (const char* flag : {"FirstPass", "Lunched", "Rated", "Mute"}) KeyValueStore::SetInt(flag, 1);
  KeyValueStore::SetString(Utils::inventoryKey, "seed:300;live:x");  // leaves a damaged copy aside
  KeyValueStore::SetInt(Utils::currentLevelKey, 12);
  ProfileAssistant* assistant = Create();
  Frames(1);
  // Holding the old record keeps its memory in use, so the new one can't land at the same address
  // and make the comparison below fail by chance.
  std::shared_ptr<UserProfile> before = assistant->local_profile;
  assistant->ClearData();

  EXPECT_NE(assistant->local_profile, before);
  EXPECT_TRUE(assistant->local_profile->IsEmpty());
  std::vector<std::string> keys;
  for (const StoreEntry& entry : KeyValueStore::Entries()) keys.push_back(entry.key);
  // The whole key list is compared, in order, so a surviving flag or the damaged copy would show
  // up as an extra entry.
  EXPECT_EQ(keys, (std::vector<std::string>{Utils::currentLevelKey, Utils::inventoryKey, Utils::lastSaveKey,
                                            Utils::nameKey, Utils::nextLiveTimeKey, Utils::scoreKey}));
  EXPECT_EQ(KeyValueStore::GetInt(Utils::currentLevelKey), 1);
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "");
  EXPECT_EQ(KeyValueStore::GetString(Utils::nextLiveTimeKey), "0");
}

TEST_F(ProfileAssistantTest, TeardownAndDestroyClearTheSingleton) {
  ProfileAssistant* assistant = Create();
  GameObject::Destroy(assistant->gameObject());
  // Destroying the object clears the singleton by the end of a frame, whereas the scene teardown
  // below does so without one.
  Frames(1);
  EXPECT_EQ(ProfileAssistant::main, nullptr);
  Create();
  Scene::Teardown();
  EXPECT_EQ(ProfileAssistant::main, nullptr);
}
