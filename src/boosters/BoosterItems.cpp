// Spending and giving back booster items in the loaded profile.
#include "boosters/BoosterItems.h"

#include "engine/core/GameObject.h"
#include "progress/ItemCounter.h"
#include "progress/ProfileAssistant.h"
#include "ui/ItemMask.h"

namespace {
// Counts are read from and written to the loaded profile; after each write the counters are
// refreshed and the save is requested, so display and store follow the same number. Without a
// profile nothing is spent or refunded.
UserProfile* Profile() { return ProfileAssistant::main ? ProfileAssistant::main->local_profile.get() : nullptr; }

void Changed() {
  ItemCounter::RefreshAll();
  if (ProfileAssistant::main) ProfileAssistant::main->SaveUserInventory();
}
}  // namespace

namespace BoosterItems {
int Count(std::string_view item) { return ItemMask::Count(item); }

bool Spend(std::string_view item) {
  UserProfile* profile = Profile();
  // This test comes before the write, so spending never takes a count below 0: a count of 1
  // becomes 0, and the next call returns false.
  if (!profile || profile->Item(item) <= 0) return false;
  profile->Item(item, profile->Item(item) - 1);
  Changed();
  return true;
}

void ShowItemBelow(GameObject* control, const std::string& item) {
  if (!control) return;
  for (ItemCounter* counter : control->GetComponentsInChildren<ItemCounter>(true)) {
    counter->itemID = item;
    counter->Refresh();
  }
  for (ItemMask* mask : control->GetComponentsInChildren<ItemMask>(true)) {
    mask->itemID = item;
    mask->Refresh();
  }
}

void Refund(std::string_view item) {
  UserProfile* profile = Profile();
  if (!profile) return;
  profile->Item(item, profile->Item(item) + 1);
  Changed();
}
}  // namespace BoosterItems
