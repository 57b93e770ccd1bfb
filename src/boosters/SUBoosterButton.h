// A start-up booster toggle on the level popup: equips or unequips one booster the player owns (the item is
// taken only once the board is built), or opens the store on it when none is owned; and the board builder's
// last step, which puts every equipped booster on the new board.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;
class GameObject;
class Transform;

class SUBoosterButton : public Component {
 public:
  std::string boosterItemId;  // "bombs", "rainbow" or "ladybird"
  Ref<GameObject> selected;    // shown while equipped
  Ref<GameObject> unselected;  // shown while not
  Ref<Button> button;
  // The equipped boosters' ids, each once, until a board takes them.
  static inline std::vector<std::string> bag;

  SUBoosterButton() = default;
  explicit SUBoosterButton(std::string item) : boosterItemId(std::move(item)) {}

  bool equiped() const { return _equiped; }
  void equiped(bool value);

  // Gives the counters and masks below it this toggle's item, so add it after them and its two pictures.
  void Awake() override;
  // The popup shows the current choice again.
  void OnEnable() override;
  void OnClick();

  // Clones each equipped booster's template under `parent` (the board's slot folder), in bag order.
  static void Generate(Transform* parent);

 private:
  bool _equiped = true;
};
