// The inventory as the boosters use it: what the player owns of an item, and taking one when a booster acts.
#pragma once

#include <string>
#include <string_view>

class GameObject;

namespace BoosterItems {
// The loaded profile's count of the item; 0 before a profile is loaded.
int Count(std::string_view item);
// A damaged store can hold a negative count; only a count above 0 is something to spend.
inline bool Owned(std::string_view item) { return Count(item) > 0; }
// Takes one of the item and tells every counter; false, and nothing taken, when none is owned. The profile
// is written a frame later, so a spent item stays spent even if the game is closed before the next page.
bool Spend(std::string_view item);
// Gives back one the booster took but could not use.
void Refund(std::string_view item);
// Gives every item counter and mask below `control` (hidden ones too) the item, and refreshes them: a
// booster control shows its own item's count.
void ShowItemBelow(GameObject* control, const std::string& item);
}  // namespace BoosterItems
