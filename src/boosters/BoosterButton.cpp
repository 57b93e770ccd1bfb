// What a tool button does when pressed.
#include "boosters/BoosterButton.h"

#include "boosters/BoosterItems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "session/SessionAssistant.h"
#include "ui/UIAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { BoosterButton::boosterSelectedId.clear(); });
}  // namespace

void BoosterButton::Awake() {
  button = GetComponent<Button>();
  BoosterItems::ShowItemBelow(gameObject(), boosterItemId);
  Ref<BoosterButton> self(this);
  if (Button* b = button.Get())
    b->onClick.AddListener([self] {
      if (BoosterButton* me = self.Get()) me->OnClick();
    });
}

void BoosterButton::OnClick() {
  SessionAssistant* session = SessionAssistant::main;
  if (!session || !session->CanIWait()) return;
  // With the limit used up the level waits for the offer's answer, or ends once it was declined: a tool
  // used now would be spent on a level already over.
  if (session->GetResource() <= 0) return;
  UIAssistant* ui = UIAssistant::main;
  // Only from the play screen itself: over a tool's page, the offer or a closing page a second tool would
  // start on top of the first.
  if (ui && ui->GetCurrentPage() != "Field") return;
  if (BoosterItems::Owned(boosterItemId)) {
    if (type == BoosterButtonType::Message) {
      gameObject()->SendMessage(value, SendMessageOptions::DontRequireReceiver);
      return;
    }
    boosterSelectedId = boosterItemId;
    if (ui) ui->ShowPage(value);
    return;
  }
  boosterSelectedId = boosterItemId;
  if (ui) ui->ShowPage("Store");
}
