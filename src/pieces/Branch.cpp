// Holding the slot's chip, and letting go of it on the first hit.
#include "pieces/Branch.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void Branch::Start() {
  // Each twig lies its own way across its chip.
  transform().SetRotation(transform().rotation() + Random::Range(0.f, 360.f));
}

void Branch::Initialize() {
  if (slot) {
    gravity = slot->slotGravity;
    slot->gravity = false;
  }
  // The chip stays where it is: its slot hands it on to no one.
  if (SlotGravity* g = gravity.Get()) g->SetEnabled(false);
  RecordEvent();
}

void Branch::BlockCrush(bool force) {
  if (destroying || !CountHit(force)) return;
  // Gone at once; the flag only keeps a second hit within this frame from scoring twice.
  destroying = true;
  if (ContentAssistant::main) ContentAssistant::main->GetItem("BranchCrush", transform().position());
  if (slot) slot->SetScore(1);
  FreeSlot();
  GameObject::Destroy(gameObject());
}

void Branch::OnDestroy() {
  BlockInterface::OnDestroy();
  // Not when the board goes with it.
  if (SlotGravity* g = gravity.Get(); g && !g->gameObject()->IsDestroyed()) g->SetEnabled(true);
}
