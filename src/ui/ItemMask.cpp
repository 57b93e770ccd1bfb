// Reading an item's count and comparing it.
#include "ui/ItemMask.h"

#include "progress/ItemCounter.h"
#include "progress/ProfileAssistant.h"

// Reads the player's count of an item from the local profile and tests it against a value with the
// chosen operator.
int ItemMask::Count(std::string_view item) {
  const ProfileAssistant* profiles = ProfileAssistant::main;
  const UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  return profile ? profile->Item(item) : 0;
}

bool ItemMask::Compare(int count, ComparisonOperator comparison, int32_t against) {
  switch (comparison) {
    case ComparisonOperator::Less: return count < against;
    case ComparisonOperator::Greater: return count > against;
    case ComparisonOperator::Equal: return count == against;
    case ComparisonOperator::EqualLess: return count <= against;
    case ComparisonOperator::EqualGreater: return count >= against;
  }
  // Reached only by a value outside the enumerators; the test then fails and Refresh hides the
  // children.
  return false;
}

// Once per mask; one destroyed later is skipped by the notification's weak handle.
void ItemMask::Start() {
  Refresh();
  ItemCounter::refresh.Subscribe(this, &ItemMask::Refresh);
}
