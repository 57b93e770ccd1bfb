// The magic finger's use.
#include "boosters/BoosterFinger.h"

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "boosters/BoosterItems.h"
#include "engine/animation/Animation.h"
#include "engine/core/Random.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
// A plain chip (a stone reports the same kind) that is not already going off.
bool Touchable(const Slot* slot) {
  const Chip* chip = slot ? slot->GetChip() : nullptr;
  return chip && chip->chipType == "SimpleChip" && !chip->destroying;
}
}  // namespace

std::string BoosterFinger::PowerupFor(float r) {
  if (r < 0.35f) return "SimpleBomb";
  if (r < 0.7f) return "CrossBomb";
  if (r < 0.9f) return "ColorBomb";
  return "RainbowHeart";
}

std::string BoosterFinger::DrawPowerup() { return PowerupFor(Random::Range(0.f, 1.f)); }

Routine BoosterFinger::Finger() {
  co_await Choose(&Touchable);
  const Ref<Slot> target = choice;
  AudioAssistant::Shot("MagicFinger");
  ShowPicture(finger.Get(), target->transform().position());
  co_await WaitForSeconds{touchDelay};
  Slot* slot = target.Get();
  // The chip may have gone off meanwhile; then the finger touches nothing and costs nothing.
  if (slot && PageIsCurrent() && Touchable(slot) && BoosterItems::Spend("finger")) {
    const std::string powerup = DrawPowerup();
    if (FieldAssistant::main) FieldAssistant::main->AddPowerup(slot->x, slot->y, powerup);
    if (SessionAssistant::main) SessionAssistant::main->EventCounter();
  }
  co_await Finish();
}
