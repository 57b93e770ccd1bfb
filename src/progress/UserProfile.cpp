// Item and score access of the player's record, and its one-line diagnostic text.
#include "progress/UserProfile.h"

#include <algorithm>

int UserProfile::Item(std::string_view id) const {
  const int* count = inventory.Find(id);
  return count ? *count : 0;
}

void UserProfile::Item(std::string_view id, int count) { inventory.Set(id, count); }

int UserProfile::GetScore(int level_number) const {
  const int* best = score.Find(level_number);
  return best ? *best : 0;
}

void UserProfile::SetScore(int level_number, int value) {
  score.Set(level_number, std::max(GetScore(level_number), value));
}

bool UserProfile::IsEmpty() const {
  if (current_level > 1) return false;
  return std::none_of(inventory.begin(), inventory.end(), [](const auto& entry) { return entry.second >= 1; });
}

std::string UserProfile::ToString() const {
  // DateTime::ToString is "yyyy-MM-dd HH:mm:ss"; its first ten characters are the short date.
  return "Name: " + name + ", " + "Current level: " + std::to_string(current_level) + ", " +
         "Score count: " + std::to_string(score.size()) + ", " + "Last save: " + lastSave.ToString() + ", " +
         "Next live time: " + next_live_time.ToString().substr(0, 10);
}
