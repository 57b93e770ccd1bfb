// The cross bomb + cross bomb wave.
#include "pieces/CrossCrossMixEffect.h"

#include <string_view>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "pieces/CrossBomb.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view bump = "CrossCrossBump";
constexpr float waveStep = 0.02f;  // seconds per ring of the wave

// The eight rays at distance d from (sx, sy), the step run on each; how many of those cells are inside.
int Rays(int sx, int sy, int d, bool (*step)(int, int)) {
  int inside = 0;
  for (Side side : Utils::allSides)
    if (step(sx + Utils::SideOffsetX(side) * d, sy + Utils::SideOffsetY(side) * d)) inside++;
  return inside;
}
}  // namespace

void CrossCrossMixEffect::SetMatching(bool value) {
  if (value == mMatching) return;
  mMatching = value;
  if (value)
    RaiseMatching();
  else
    LowerMatching();
}

Routine CrossCrossMixEffect::MixEffect() {
  Chip* c = GetChip();
  Animation* anim = GetComponent<Animation>();
  co_await Opening();
  SetMatching(true);
  if (anim) anim->Play(bump);
  AudioAssistant::Shot("CrossBombCrush");
  int sx, sy;
  GetCell(sx, sy);
  c->ParentRemove();
  if (FieldAssistant* field = FieldAssistant::main) {
    field->BlockCrush(sx, sy, false, false);
    field->JellyCrush(sx, sy);
  }

  // Every ray is pinned before the wave starts, so nothing slides into a cell ahead of it.
  int pinned = 1;
  while (Rays(sx, sy, pinned, &CrossBomb::Freez) > 0) pinned++;
  co_await WaitForSeconds{waveStep};
  for (int d = 1; Rays(sx, sy, d, &CrossBomb::Crush) > 0; d++) co_await WaitForSeconds{waveStep};
  co_await WaitForSeconds{0.1f};

  SetMatching(false);
  while (anim && anim->IsPlaying(bump)) co_await NextFrame{};
  Closing();
}
