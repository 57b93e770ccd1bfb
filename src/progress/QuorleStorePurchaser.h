// A pack the shop sells: its price in seeds, the item and how many of it. On the "Store" page a pack
// the player cannot afford is hidden; elsewhere it stays, so pressing it leads to the store.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class QuorleStorePurchaser : public Component {
 public:
  Ref<Text> price;             // optional: shows seedsCount
  Ref<Button> purchaseButton;  // optional: the button that buys
  int32_t seedsCount = 0;
  std::string goodId;
  int32_t goodCount = 0;

  QuorleStorePurchaser() = default;
  QuorleStorePurchaser(int32_t seeds, std::string good, int32_t count)
      : seedsCount(seeds), goodId(std::move(good)), goodCount(count) {}

  void Purchase();

  void Start() override;
  void OnEnable() override;
};
