// Counting an item into a text, and the first-launch grant.
#include "progress/ItemCounter.h"

#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"

Notification<> ItemCounter::refresh;

namespace {
const bool resetHooked = Scene::AddResetHook([] { ItemCounter::refresh.Clear(); });

UserProfile* LoadedProfile() {
  ProfileAssistant* profiles = ProfileAssistant::main;
  return profiles ? profiles->local_profile.get() : nullptr;
}
}  // namespace

void ItemCounter::GrantFirstLaunchSeeds() {
  UserProfile* profile = LoadedProfile();
  if (!profile || KeyValueStore::GetInt(lunchedKey) != 0) return;
  profile->Item(ItemId::seed, firstLaunchSeeds);
  // The seeds are stored before the flag: a game closed before the next profile write would otherwise
  // keep the flag and lose the grant for good. A close between the two writes only grants again.
  UserProfileUtils::WriteProfileOnDevice(*profile);
  KeyValueStore::SetInt(lunchedKey, 1);
  KeyValueStore::Save();
}

void ItemCounter::Awake() {
  if (!label) label = GetComponent<Text>();
  // Once per counter; one destroyed later is skipped by the notification's weak handle.
  refresh.Subscribe(this, &ItemCounter::Refresh);
  GrantFirstLaunchSeeds();
}

void ItemCounter::Refresh() {
  GrantFirstLaunchSeeds();
  Text* text = label.Get();
  if (!text) return;
  const UserProfile* profile = LoadedProfile();
  text->text = profile ? std::to_string(profile->Item(itemID)) : "0";
}
