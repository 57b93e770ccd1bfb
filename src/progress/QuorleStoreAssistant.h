// The shop's singleton: the catalogue of items shown to the player and the purchase of an item for seeds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class QuorleStoreAssistant : public Component {
 public:
  struct ItemInfo {
    std::string name;         // shown to the player
    std::string id;           // the inventory item
    std::string description;  // one line on what it does
  };

  static inline QuorleStoreAssistant* main = nullptr;

  // Authored; starts with every item a booster button or the out-of-moves offer can select.
  std::vector<ItemInfo> items = DefaultItems();

  static std::vector<ItemInfo> DefaultItems();

  // The first item with exactly this id, or null.
  const ItemInfo* GetItemByID(std::string_view id) const;

  // With at least `seedsCount` seeds: takes them, adds `goodCount` of `goodId`, refreshes every counter and
  // mask, plays "Buy" and writes the profile on the next frame; returns true. Without enough seeds it shows
  // "Store" and changes nothing. A purchase that could not be meant (negative price or count, an id that
  // cannot be stored, a count that would overflow) or that comes before the profile is loaded is refused
  // with a log line and changes nothing.
  static bool Purchase(int seedsCount, const std::string& goodId, int goodCount);

  void Awake() override;
  void OnDestroy() override;
};
