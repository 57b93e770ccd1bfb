// The player's persistent record: unlocked level, best scores, the item inventory and the two stored dates.
#pragma once

#include <string>
#include <string_view>

#include "engine/clock/DateTime.h"
#include "progress/EntryMap.h"

// The inventory's item ids. None may contain ";" or ":", the separators of the stored entry list.
struct ItemId {
  static constexpr std::string_view live = "live";
  static constexpr std::string_view seed = "seed";
  static constexpr std::string_view spoon = "spoon";
  static constexpr std::string_view finger = "finger";
  static constexpr std::string_view shaker = "shaker";
  static constexpr std::string_view hand = "hand";
  static constexpr std::string_view bombs = "bombs";
  static constexpr std::string_view rainbow = "rainbow";
  static constexpr std::string_view ladybird = "ladybird";
  static constexpr std::string_view move = "move";
  static constexpr std::string_view time = "time";
  static constexpr std::string_view all[] = {live, seed, spoon, finger, shaker, hand, bombs, rainbow, ladybird, move, time};
};

class UserProfile {
 public:
  DateTime lastSave;  // UTC, set by every write
  std::string name;
  int current_level = 1;    // highest unlocked level, 1-based
  DateTime next_live_time;  // local; zero ticks while the lives refill is not armed
  EntryMap<std::string> inventory;
  EntryMap<int> score;  // level number to best score

  // Stored counts are read into 0..itemCountMax.
  static constexpr int itemCountMax = 999'999'999;

  // The count of an item, 0 when absent; reading never adds an entry.
  int Item(std::string_view id) const;
  // Counts are not clamped: callers keep them meaningful.
  void Item(std::string_view id, int count);

  int GetScore(int level_number) const;
  // Keeps the higher of the stored best score and `value`.
  void SetScore(int level_number, int value);

  // Nothing unlocked beyond level 1 and no item held.
  bool IsEmpty() const;
  // One line for the log.
  std::string ToString() const;
};
