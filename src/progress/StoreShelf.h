// The "Store" page's shelf: the packs of the item on show, which is the booster last selected (the one
// the player pressed without owning any, or the tab chosen on the page). Re-fills its pack slots, and
// the selected item's name, description and icon, whenever the selection changes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/QuorleStorePurchaser.h"

class DinaLabel;
class SelectedBoosterIcon;

class StoreShelf : public Component {
 public:
  struct Pack {
    int32_t count;
    int32_t price;
  };
  struct Slot {
    Ref<QuorleStorePurchaser> purchaser;  // on the slot's object, which is hidden when the item has fewer packs
    Ref<Text> quantity;                   // "x3"
  };

  // Authored: every item on sale with its packs in the order shown; the first is selected when the
  // selection names nothing on sale (the store opened for browsing).
  std::vector<std::string> order;
  std::map<std::string, std::vector<Pack>> packs;
  std::vector<Slot> slots;
  // The page's way to browse: one tab per item, the selected one tinted.
  struct Tab {
    std::string item;
    Ref<Image> background;
  };

  std::vector<Ref<DinaLabel>> labels;  // the selected item's name and description
  Ref<SelectedBoosterIcon> icon;
  std::vector<Tab> tabs;
  Color tabTint = Color::white();
  Color selectedTabTint = Color::white();

  // Shows this item's packs.
  void Select(const std::string& item);

  void OnEnable() override;

 private:
  void Fill();
};
