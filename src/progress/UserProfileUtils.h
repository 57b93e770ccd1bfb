// Reads and writes the player's record in the key-value store: the six "Profile_" keys, the entry lists
// ("seed:300;live:10;spoon:2", "1:4520;2:3900") and the date codes. Another build must read what this writes.
#pragma once

#include <string>

#include "engine/clock/DateTime.h"
#include "progress/UserProfile.h"

class UserProfileUtils {
 public:
  static constexpr const char* nameKey = "Profile_name";
  static constexpr const char* currentLevelKey = "Profile_current_level";
  static constexpr const char* lastSaveKey = "Profile_last_save";
  static constexpr const char* nextLiveTimeKey = "Profile_next_live_time";
  static constexpr const char* inventoryKey = "Profile_inventory";
  static constexpr const char* scoreKey = "Profile_score";
  // A damaged stored value is copied here (prefix + its key) before the next write replaces it.
  static constexpr const char* damagedPrefix = "Damaged_";

  // Always returns a usable record. A stored value that cannot be read is logged in one line naming its key
  // and copied aside; an entry list keeps its readable entries, any other value takes its default. Item
  // counts are read into 0..UserProfile::itemCountMax; item ids this build does not know are logged and kept.
  static UserProfile ReadProfileFromDevice();
  // Stamps `profile.lastSave` with the current UTC time, writes the six keys and flushes the store; false when
  // the flush failed (the store has logged why and keeps the values for its next flush).
  static bool WriteProfileOnDevice(UserProfile& profile);

  // Bits 62-63 carry the kind (00 unspecified, 01 UTC, 10 local stored as its UTC instant), the rest the ticks.
  // The decimal text of the date code: "0" for the zero date, 19 digits for a UTC moment, negative for a local one.
  static std::string DateCodeText(DateTime value);
};
