// The bomb's destroy routine and danger area.
#include "pieces/SimpleBomb.h"

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "session/AnimationAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view bump = "SimpleBump";
constexpr float chipWeight = 0.3f;
constexpr float pushRadius = 5;
constexpr float pushForce = 10;
}  // namespace

void SimpleBomb::Awake() {
  SpecialPiece::Awake();
  if (chip) chip->chipType = "SimpleBomb";
  AudioAssistant::Shot("CreateBomb");
}

void SimpleBomb::Reach(const BlastCells& cells, BlastSink& sink) {
  sink.Own(*chip);
  Slot* slot = cells.SlotOf(*chip);
  if (!slot) return;
  // Passing true lets the danger area spread on through another piece in the ring, where the
  // rainbow heart passes false because it covers the whole board already.
  for (Side side : Utils::allSides)
    if (Chip* c = cells.ChipAt(slot->x + Utils::SideOffsetX(side), slot->y + Utils::SideOffsetY(side)))
      sink.Take(*c, true);
}

void SimpleBomb::NeighborMustDie(int x, int y) {
  // On a board edge some of the eight neighbours have no slot. They are skipped here, before
  // blocker and jelly are touched.
  if (!Slot::GetSlot(x, y)) return;
  Strike(x, y, chipWeight);
  BlockCrush(x, y, false, false);
  JellyCrush(x, y);
}

Routine SimpleBomb::DestroyChipRoutine() {
  // A bomb still under its birth guard leaves before the matching lock is raised, so there is
  // nothing to lower again.
  if (BirthGuard()) co_return;
  SetMatching(true);
  co_await WaitForSeconds{0.1f};

  if (anim) anim->Play(bump);
  AudioAssistant::Shot("BombCrush");
  Slot* slot = GetSlot();
  const bool onBoard = slot != nullptr;
  // Copied while the chip still has its slot: GetSlot goes through the chip's parentSlot, which
  // ParentRemove gives up.
  const int sx = onBoard ? slot->x : 0, sy = onBoard ? slot->y : 0;
  chip->ParentRemove();
  co_await WaitForSeconds{0.05f};

  // A bomb that had already lost its slot has no cell to blast; it still goes off where it is.
  if (onBoard) {
    // The ring leaves out the centre, so the jelly under the bomb gets its own hit.
    JellyCrush(sx, sy);
    for (Side side : Utils::allSides) NeighborMustDie(sx + Utils::SideOffsetX(side), sy + Utils::SideOffsetY(side));
  }
  AnimationAssistant::Explode(transform().position(), pushRadius, pushForce);
  Effect("BombExplosion");
  co_await WaitForSeconds{0.1f};

  SetMatching(false);
  co_await WaitClip(bump);
  GameObject::Destroy(gameObject());
}
