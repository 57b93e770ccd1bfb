// The cross bomb's destroy routine and danger area.
#include "pieces/CrossBomb.h"

#include "board/BlockInterface.h"
#include "board/Chip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "pieces/Branch.h"
#include "session/AnimationAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view bump = "CrossBump";
constexpr float chipWeight = 0.3f;
constexpr float pushRadius = 3;
constexpr float pushForce = 7;
constexpr float waveStep = 0.02f;  // seconds per cell of the wave

// The four rays at distance d from (sx, sy), each step run on every ray; how many rays are still inside.
int Rays(int sx, int sy, int d, bool (*step)(int, int)) {
  int inside = 0;
  for (Side side : Utils::straightSides)
    if (step(sx + Utils::SideOffsetX(side) * d, sy + Utils::SideOffsetY(side) * d)) inside++;
  return inside;
}
}  // namespace

void CrossBomb::Awake() {
  SpecialPiece::Awake();
  if (chip) chip->chipType = "CrossBomb";
  AudioAssistant::Shot("CreateCrossBomb");
}

void CrossBomb::Reach(const BlastCells& cells, BlastSink& sink) {
  // On its way out of its slot it blasts nothing more.
  Slot* slot = cells.SlotOf(*chip);
  if (!slot) return;
  sink.Own(*chip);
  auto take = [slot, &sink](Slot& s, Chip& c) {
    if (&s != slot) sink.Take(c, true);
  };
  cells.ForEach(BlastCells::Scope::Row, slot->y, take);
  cells.ForEach(BlastCells::Scope::Column, slot->x, take);
}

bool CrossBomb::Freez(int x, int y) {
  if (Slot* slot = Slot::GetSlot(x, y))
    if (Chip* c = slot->GetChip(); c && c->destroyable) {
      BlockInterface* block = slot->GetBlock();
      // A branch holds its chip already, and lets it go when the wave breaks the branch.
      if (!block || !dynamic_cast<Branch*>(block)) c->can_move = false;
    }
  return InsideField(x, y);
}

bool CrossBomb::Crush(int x, int y) {
  if (Slot* slot = HitCell(x, y, true, chipWeight))
    AnimationAssistant::Explode(slot->transform().position(), pushRadius, pushForce);
  return InsideField(x, y);
}

Routine CrossBomb::DestroyChipRoutine() {
  if (BirthGuard()) co_return;
  // It goes off only where it belongs, once it has got there.
  co_await Arrive();

  SetMatching(true);
  if (anim) anim->Play(bump);
  AudioAssistant::Shot("CrossBombCrush");
  Slot* slot = GetSlot();
  const int sx = slot ? slot->x : 0, sy = slot ? slot->y : 0;
  chip->ParentRemove();
  if (slot) {
    BlockCrush(sx, sy, false, false);
    JellyCrush(sx, sy);
    Effect("CrossBombExplosion");

    // Every ray is pinned at once, before the first wave step, so nothing slides into a cell ahead of it.
    int reach = 1;
    while (Rays(sx, sy, reach, &CrossBomb::Freez) > 0) reach++;
    co_await WaitForSeconds{waveStep};
    for (int d = 1;; d++) {
      if (Rays(sx, sy, d, &CrossBomb::Crush) == 0) break;
      co_await WaitForSeconds{waveStep};
    }
  }
  co_await WaitForSeconds{0.1f};

  SetMatching(false);
  co_await WaitClip(bump);
  GameObject::Destroy(gameObject());
}
