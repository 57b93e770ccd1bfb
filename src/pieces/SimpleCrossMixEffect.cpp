// The bomb + cross bomb wave.
#include "pieces/SimpleCrossMixEffect.h"

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "engine/animation/Animation.h"
#include "pieces/SpecialPiece.h"
#include "session/AnimationAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr float chipWeight = 0.3f;
constexpr float pushRadius = 3;
constexpr float pushForce = 10;
// From any cell of the largest board (12 x 12) every other cell lies at most eleven cells away.
constexpr int reach = 11;
}  // namespace

void SimpleCrossMixEffect::Start() {
  // Found before the base Start runs, so anything started from there already sees the player.
  anim = GetComponent<Animation>();
  BombMixEffect::Start();
}

void SimpleCrossMixEffect::Crush(int x, int y) { SpecialPiece::HitCell(x, y, true, chipWeight); }

void SimpleCrossMixEffect::Wave(int x, int y) {
  if (Slot* slot = Slot::GetSlot(x, y)) AnimationAssistant::Explode(slot->transform().position(), pushRadius, pushForce);
}

Routine SimpleCrossMixEffect::MixEffect() {
  co_await Opening();
  RaiseMatching();
  EventCounter();
  if (anim) anim->Play();
  AudioAssistant::Shot("CrossBombCrush");
  int sx, sy;
  GetCell(sx, sy);
  co_await WaitForSeconds{0.1f};

  if (FieldAssistant::main) FieldAssistant::main->JellyCrush(sx, sy);
  // Starts at 1, so the centre is never crushed here. With the effect at (4, 4), step 2 takes (6,
  // 3..5), (2, 3..5), (3..5, 6) and (3..5, 2); in step 1 the bands share the four diagonal cells.
  // All eleven steps run even when the board ends sooner, 0.55 s in waits.
  for (int i = 1; i <= reach; i++) {
    // A new event for each step, so a special piece made during an earlier step is no longer held
    // back by its birth guard when the wave reaches it.
    EventCounter();
    // The two ends of each band, in the order the wave reaches them.
    for (int band = 1; band >= -1; band--) Crush(sx + i, sy + band);
    for (int band = 1; band >= -1; band--) Crush(sx - i, sy + band);
    for (int band = -1; band <= 1; band++) Crush(sx + band, sy + i);
    for (int band = -1; band <= 1; band++) Crush(sx + band, sy - i);
    // Only the middle cell of each front pushes, and only where it has a slot.
    Wave(sx + i, sy);
    Wave(sx - i, sy);
    Wave(sx, sy + i);
    Wave(sx, sy - i);
    co_await WaitForSeconds{0.05f};
  }
  co_await WaitForSeconds{0.1f};

  LowerMatching();
  while (anim && anim->isPlaying()) co_await NextFrame{};
  // The effect's own cell was left out of the wave; its blocker is hit last, without force, once
  // the clip has ended.
  if (FieldAssistant::main) FieldAssistant::main->BlockCrush(sx, sy, false, false);
  Closing();
}
