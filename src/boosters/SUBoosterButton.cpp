// The start-up toggles and the hand-over of the equipped boosters to the board.
#include "boosters/SUBoosterButton.h"

#include <algorithm>

#include "board/ContentAssistant.h"
#include "boosters/BoosterButton.h"
#include "boosters/BoosterItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "ui/UIAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { SUBoosterButton::bag.clear(); });

// The template a bag id is put on the board with; null for an id that names no start-up booster.
const char* TemplateFor(const std::string& id) {
  if (id == "bombs") return "SUBoosterBombs";
  if (id == "rainbow") return "SUBoosterRainbow";
  if (id == "ladybird") return "SUBoosterLadybird";
  return nullptr;
}
}  // namespace

void SUBoosterButton::equiped(bool value) {
  if (_equiped == value) return;
  _equiped = value;
  if (GameObject* on = selected.Get()) on->SetActive(value);
  if (GameObject* off = unselected.Get()) off->SetActive(!value);
  auto at = std::find(bag.begin(), bag.end(), boosterItemId);
  if (value && at == bag.end()) bag.push_back(boosterItemId);
  if (!value && at != bag.end()) bag.erase(at);
}

void SUBoosterButton::Awake() {
  button = GetComponent<Button>();
  BoosterItems::ShowItemBelow(gameObject(), boosterItemId);
  Ref<SUBoosterButton> self(this);
  if (Button* b = button.Get())
    b->onClick.AddListener([self] {
      if (SUBoosterButton* me = self.Get()) me->OnClick();
    });
  equiped(false);
}

void SUBoosterButton::OnEnable() {
  equiped(std::find(bag.begin(), bag.end(), boosterItemId) != bag.end());
}

void SUBoosterButton::OnClick() {
  // A damaged negative count owns nothing either.
  if (!BoosterItems::Owned(boosterItemId)) {
    BoosterButton::boosterSelectedId = boosterItemId;
    if (UIAssistant::main) UIAssistant::main->ShowPage("Store");
    return;
  }
  equiped(!_equiped);
}

void SUBoosterButton::Generate(Transform* parent) {
  if (!parent || !ContentAssistant::main) return;
  // A copy: each booster takes its id out of the bag when it starts.
  for (const std::string& id : std::vector<std::string>(bag)) {
    const char* name = TemplateFor(id);
    if (!name) continue;
    if (GameObject* go = ContentAssistant::main->GetItem(name)) go->transform.SetParent(parent, false);
  }
}
