// A button of an in-play tool: opens the tool's page, or sends the tool's message to its own object, when
// the player owns the item, and opens the store on that item when not.
#pragma once

#include <string>
#include <vector>

#include "board/LevelProfile.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;

class BoosterButton : public Component {
 public:
  enum class BoosterButtonType { Page = 0, Message = 1 };

  // The item of the last booster button pressed; the store page and its icon show this item.
  static inline std::string boosterSelectedId;

  std::string boosterItemId;
  BoosterButtonType type = BoosterButtonType::Page;
  std::string value;  // the page to open, or the message to send
  std::vector<Limitation> limitationMask;  // the level limits under which the button is shown
  Ref<Button> button;

  BoosterButton() = default;
  BoosterButton(std::string item, BoosterButtonType kind, std::string action, std::vector<Limitation> limits)
      : boosterItemId(std::move(item)), type(kind), value(std::move(action)), limitationMask(std::move(limits)) {}

  // Gives the counters and masks below it this button's item, so add it after them.
  void Awake() override;
  void OnClick();
};
