// The spoon's use.
#include "boosters/BoosterCut.h"

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "boosters/BoosterItems.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "session/SessionAssistant.h"
#include "ui/CPanel.h"

namespace {
// A sugar drop must be carried out, not scooped.
bool Scoopable(const Slot* slot) {
  const Chip* chip = slot ? slot->GetChip() : nullptr;
  return slot && !(chip && chip->chipType == "SugarChip");
}
}  // namespace

void BoosterCut::HoldPanels(bool hold) {
  if (holding_ == hold) return;
  holding_ = hold;
  CPanel::uiAnimation += hold ? 1 : -1;
}

Routine BoosterCut::Cut() {
  co_await Choose(&Scoopable);
  const Ref<Slot> target = choice;
  ShowPicture(spoon.Get(), target->transform().position());
  HoldPanels(true);
  co_await WaitForSeconds{scoopDelay};
  Slot* slot = target.Get();
  // Gone with its board, or left meanwhile: nothing is scooped and nothing spent.
  if (slot && PageIsCurrent() && Scoopable(slot) && BoosterItems::Spend("spoon")) {
    const int x = slot->x, y = slot->y;
    if (FieldAssistant* field = FieldAssistant::main) {
      // Before the event counter rises, so a blocker takes this hit under the current event.
      field->BlockCrush(x, y, false, false);
      field->JellyCrush(x, y);
    }
    if (SessionAssistant::main) SessionAssistant::main->EventCounter();
    if (Slot* still = target.Get())
      if (Chip* chip = still->GetChip()) chip->DestroyChip();
  }
  Ref<Animation> picture = spoon;
  while (picture && picture->isPlaying()) co_await NextFrame{};
  HoldPanels(false);
  co_await Finish();
}
