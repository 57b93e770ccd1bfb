// The bomb + bomb blast.
#include "pieces/SimpleSimpleMixEffect.h"

#include "board/FieldAssistant.h"
#include "engine/animation/Animation.h"
#include "pieces/SpecialPiece.h"
#include "session/AnimationAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr float chipWeight = 0.3f;
constexpr float pushRadius = 5;
constexpr float pushForce = 30;
}  // namespace

bool SimpleSimpleMixEffect::CheckTarget(int x, int y) const {
  const int dx = x - sx, dy = y - sy;
  // Compares squares, so no root is needed and the rim counts as inside. With radius 3, an offset
  // of (2, 2) gives 8 <= 9 and is hit, while (3, 1) gives 10 and is spared.
  return dx * dx + dy * dy <= blastRadius * blastRadius;
}

Routine SimpleSimpleMixEffect::MixEffect() {
  co_await Opening();
  Animation* anim = GetComponent<Animation>();
  RaiseMatching();
  EventCounter();
  if (anim) anim->Play();
  AudioAssistant::Shot("BombCrush");
  EventCounter();
  // Must come before the loop, since CheckTarget measures from these members; left at their
  // initial 0, they would centre the blast on cell (0, 0).
  GetCell(sx, sy);
  const int width = FieldAssistant::width(), height = FieldAssistant::height();
  EventCounter();

  // The centre is the effect itself: it is scored, and its own hit is ignored under the lock.
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++)
      if (CheckTarget(x, y)) SpecialPiece::HitCell(x, y, false, chipWeight);
  AnimationAssistant::Explode(transform().position(), pushRadius, pushForce);
  co_await WaitForSeconds{0.6f};

  // Lowered before the rest of the animation is waited out, so that wait does not hold up
  // matching.
  LowerMatching();
  while (anim && anim->isPlaying()) co_await NextFrame{};
  if (FieldAssistant::main) FieldAssistant::main->BlockCrush(sx, sy, false, false);
  Closing();
}
