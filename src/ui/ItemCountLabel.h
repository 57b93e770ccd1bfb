// A text that tells how many of one item the player holds, through a format such as "You have {0}",
// re-read each time it is shown and after every inventory change (ItemCounter::refresh).
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ItemCountLabel : public Component {
 public:
  Ref<Text> label;  // the text on the same object unless set
  std::string itemID;
  std::string format = "{0}";

  ItemCountLabel() = default;
  ItemCountLabel(std::string item, std::string text) : itemID(std::move(item)), format(std::move(text)) {}

  void Refresh();
  void Awake() override;
  void Start() override;
  void OnEnable() override { Refresh(); }
};
