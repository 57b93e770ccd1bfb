// The shop as content: the "Store" page (the selected item, the player's seeds, its packs and a tab for
// every item), the store button of the level list's header, and the item badge that shows a count, or a
// "+" while the player owns none.
#pragma once

#include <string>

class CPanel;
class GameObject;

// Fills the "Store" panel (made with its title and Close button by the page table).
void BuildStorePage(CPanel* panel);
// The seeds box in the level list's header: it shows the player's seeds and opens the store.
void AddStoreButton(GameObject* header);
// A round badge at the top-right corner of `parent`: the count of `item`, or "+" when there is none.
void AddItemBadge(GameObject* parent, const std::string& item, float side);

// What one star earns is the progress rule's; the page says it in words.
std::string EarnSeedsHint();
