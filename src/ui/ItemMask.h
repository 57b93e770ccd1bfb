// Shows its children only while the player's count of one item compares as asked with a value: the
// offers that spend an item appear only to players who hold one. Follows every inventory change
// (ItemCounter::refresh).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "ui/ChildrenMask.h"

class ItemMask : public ChildrenMask {
 public:
  enum class ComparisonOperator { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };

  std::string itemID;
  ComparisonOperator mustBe = ComparisonOperator::Greater;
  int32_t value = 0;

  ItemMask() = default;
  ItemMask(std::string item, ComparisonOperator comparison, int32_t against)
      : itemID(std::move(item)), mustBe(comparison), value(against) {}

  // The loaded profile's count of the item; 0 before a profile is loaded.
  static int Count(std::string_view item);
  static bool Compare(int count, ComparisonOperator comparison, int32_t against);

  void Refresh() { SetVisible(Compare(Count(itemID), mustBe, value)); }
  void Start() override;
  void OnEnable() override { Refresh(); }
};
