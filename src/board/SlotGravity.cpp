// Passing resting chips on down or diagonally, and which slots lie in the shadow of the generators.
#include "board/SlotGravity.h"

#include <unordered_set>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "session/SessionAssistant.h"

namespace {
const MessageName gravityReaction("GravityReaction");

void Light(Slot* s) {
  if (s->slotGravity) s->slotGravity->SetShadow(false);
}

// Where a fall through `s` continues; through a teleport only when `teleports` is set.
Slot* Next(Slot* s, bool teleports) {
  if (teleports && s->slotTeleport)
    if (Slot* target = s->slotTeleport->target.Get()) return target;
  return (*s)[s->slotGravity->gravityDirection];
}
}  // namespace

void SlotGravity::Awake() {
  slot = GetComponent<Slot>();
  slotForChip = GetComponent<SlotForChip>();
  // Whichever of the slot and this wakes second completes the link.
  if (slot) slot->slotGravity = this;
  OnMessage(gravityReaction, &SlotGravity::OnGravityReaction);
}

void SlotGravity::OnGravityReaction() {
  // A disabled reaction belongs to a branch slot, which must keep its chip even when one arrives.
  if (enabled()) GravityReaction();
}

// The slot sleeps once nothing here can move without something changing first: no chip, or a resting chip
// with nowhere to go. What can change that wakes it: a chip coming or going in this cell or one around it
// (Slot::WakeAround), a blocker set, new shadows, becoming enabled. Waits on the session's permission or on
// a chip still travelling keep it awake, as those end without telling the slot.
void SlotGravity::GravityReaction() {
  SessionAssistant* session = SessionAssistant::main;
  if (!session || !session->CanIGravity() || !slot || !slotForChip) return;
  Chip* c = slotForChip->GetChip();
  chip = c;
  if (!c) return SetUpdateIdle(true);
  // A chip still travelling here is passed on by its own arrival message instead.
  if (!c->can_move || !Chip::SitsOn(c->transform(), slot->transform())) return;
  Slot* below = (*slot)[gravityDirection];
  if (!below || !below->gravity) return SetUpdateIdle(true);
  if (!below->GetChip()) {
    below->SetChip(c);
    return;
  }
  bool left = CanSlide(1), right = CanSlide(-1);
  if (!left && !right) return SetUpdateIdle(true);
  // When both sides would take the chip each wins half the time; the coin is drawn only then.
  if (left && right)
    Slide(Random::value() > 0.5f ? -1 : 1);
  else
    Slide(left ? 1 : -1);
}

void SlotGravity::SlideLeft() { Slide(1); }
void SlotGravity::SlideRight() { Slide(-1); }

void SlotGravity::Slide(int turn) {
  if (!CanSlide(turn)) return;
  if (Chip* c = chip.Get()) (*slot)[Utils::RotateSide(gravityDirection, turn)]->SetChip(c);
}

bool SlotGravity::CanSlide(int turn) const {
  // Only a shadowed slot takes a slide, and most boards have none.
  if (!slot || !AnyShadow()) return false;
  Side g = gravityDirection;
  Slot* target = (*slot)[Utils::RotateSide(g, turn)];
  // A slot a straight fall can fill is left to that fall. Asked first, and before the target's other
  // fields: it rules out most slots of a board at rest, which this runs for every frame.
  if (!target || !target->GetShadow() || !target->gravity) return false;
  // The diagonal link alone is not enough: a corner of holes or walls blocks the way round both ways.
  Side aside = Utils::RotateSide(g, 2 * turn);
  Slot* down = (*slot)[g];
  Slot* side = (*slot)[aside];
  if (!(down && (*down)[aside]) && !(side && (*side)[g])) return false;
  return !target->GetChip();
}

void SlotGravity::Reshading() {
  std::vector<Slot*> generators;
  bool teleports = false;
  for (const auto& [key, s] : Slot::all) {
    if (s->slotGravity) {
      s->slotGravity->SetShadow(true);
      s->slotGravity->Wake();
    }
    if (s->GetComponent<SlotGenerator>()) generators.push_back(s);
    if (s->slotTeleport) teleports = true;
  }
  std::unordered_set<const Slot*> visited;
  // Straight falls: a walk ends where an earlier one has lit the way already.
  for (Slot* generator : generators) {
    visited.clear();
    for (Slot* s = generator; s && s->slotGravity && !s->GetBlock() && s->GetShadow() && visited.insert(s).second;
         s = Next(s, false))
      Light(s);
    Light(generator);
  }
  if (!teleports) return;
  // Lit slots do not end this walk: it has to get past the lit columns to the teleports at their ends.
  for (Slot* generator : generators) {
    visited.clear();
    for (Slot* s = generator; s && s->slotGravity && !s->GetBlock() && visited.insert(s).second; s = Next(s, true))
      Light(s);
    Light(generator);
  }
}
