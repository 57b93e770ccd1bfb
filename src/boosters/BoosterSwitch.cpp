// The hand's use.
#include "boosters/BoosterSwitch.h"

#include <utility>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "boosters/BoardQuiet.h"
#include "boosters/BoosterItems.h"
#include "engine/animation/Animation.h"
#include "session/AnimationAssistant.h"
#include "session/ControlAssistant.h"
#include "session/SessionAssistant.h"

float BoosterSwitch::HandAngle(Side side) {
  switch (side) {
    case Side::Top: return 180;
    case Side::Right: return 90;
    case Side::Left: return -90;
    default: return 0;
  }
}

void BoosterSwitch::Catch(Chip* chip, Side side) {
  if (!PageIsCurrent()) return;
  SlotForChip* holder = chip ? chip->parentSlot.Get() : nullptr;
  Slot* neighbour = holder ? (*holder)[side] : nullptr;
  if (!neighbour) return;
  a_ = chip;
  b_ = neighbour->GetChip();
  side_ = side;
}

void BoosterSwitch::Released() {
  if (!std::exchange(catching_, false)) return;
  ControlAssistant::swap = &Chip::Swap;
}

Routine BoosterSwitch::Switch() {
  HidePicture(hand.Get());
  co_await WaitForQuietBoard(quietHold);
  a_ = {};
  b_ = {};
  side_ = Side::Null;
  Ref<BoosterSwitch> self(this);
  catching_ = true;
  ControlAssistant::swap = [self](Chip* chip, Side side) {
    if (BoosterSwitch* me = self.Get()) me->Catch(chip, side);
  };
  while (!a_ || !b_) co_await NextFrame{};
  Released();
  if (!BoosterItems::Spend("hand")) {
    co_await Finish();
    co_return;
  }
  const Slot* from = a_->parentSlot ? a_->parentSlot->slot : nullptr;
  ShowPicture(hand.Get(), from ? from->transform().position() : a_->transform().position(), HandAngle(side_));
  co_await WaitForSeconds{reachDelay};

  SessionAssistant* session = SessionAssistant::main;
  Ref<AnimationAssistant> animation(AnimationAssistant::main);
  bool swapped = false;
  if (session && animation && a_ && b_) {
    animation->SwapTwoItem(a_.Get(), b_.Get(), true);
    // The swap counts a move and a swap event when it completes; both are given back now, so it costs no
    // move and weed does not take it for a swap that missed it.
    const int swapsBefore = --session->swapEvent;
    const int movesBefore = ++session->movesCount;
    Ref<SessionAssistant> held(session);
    while ((animation && animation->swaping) || (held && held->animate > 0)) co_await NextFrame{};
    if ((session = held.Get())) {
      // A swap refused or cut short spends nothing; two special pieces that set each other off spend the
      // move but never count a swap event.
      const bool moveSpent = session->movesCount < movesBefore;
      if (session->swapEvent == swapsBefore) session->swapEvent++;
      if (!moveSpent) session->movesCount--;
      swapped = moveSpent;
    }
  }
  if (!swapped) BoosterItems::Refund("hand");
  co_await Finish();
}
