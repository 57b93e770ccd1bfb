// The colour bomb's destroy routine and danger area.
#include "pieces/ColorBomb.h"

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "pieces/Lightning.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view bump = "ColorBump";
constexpr float chipWeight = 0.3f;
constexpr int boltBends = 3;
}  // namespace

void ColorBomb::Awake() {
  SpecialPiece::Awake();
  if (chip) chip->chipType = "ColorBomb";
  AudioAssistant::Shot("CreateColorBomb");
}

// Null for a missing slot, an empty one, another colour or the bomb itself, so both passes of the
// routine can call it on any cell.
Chip* ColorBomb::Target(int x, int y) const {
  Slot* slot = Slot::GetSlot(x, y);
  Chip* c = slot ? slot->GetChip() : nullptr;
  return c && c != chip && c->id == chip->id ? c : nullptr;
}

void ColorBomb::Reach(const BlastCells& cells, BlastSink& sink) {
  sink.Own(*chip);
  auto take = [this, &sink](Slot&, Chip& c) {
    // The scan matches the bomb's own colour id, so the bomb turns up in it too; Own has already
    // reported it.
    if (&c != chip) sink.Take(c, true);
  };
  cells.ForEach(BlastCells::Scope::Colour, chip->id, take);
}

Routine ColorBomb::DestroyChipRoutine() {
  if (BirthGuard()) co_return;
  SetMatching(true);
  if (anim) anim->Play(bump);
  AudioAssistant::Shot("ColorBombCrush");
  // The board's size is taken once: the passes below cover the board the bomb went off on.
  const int width = FieldAssistant::width(), height = FieldAssistant::height();
  Slot* slot = GetSlot();
  // Without a slot, -1 matches no cell of the loops, so no cell is skipped.
  const int sx = slot ? slot->x : -1, sy = slot ? slot->y : -1;
  if (slot) JellyCrush(sx, sy);

  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++) {
      if (x == sx && y == sy) continue;
      // Only cells with a target cost a wait: ten targets take about 0.3 s, plus the 0.1 s pause,
      // before the first is destroyed. No chip pointer is kept across a wait.
      if (Chip* c = Target(x, y)) {
        Lightning::CreateLightning(boltBends, &transform(), &c->transform(), color);
        co_await WaitForSeconds{0.03f};
      }
    }
  co_await WaitForSeconds{0.1f};

  // Asked again: what stands there now is what is destroyed.
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++) {
      if (x == sx && y == sy) continue;
      if (Chip* c = Target(x, y)) {
        c->SetScore(chipWeight);
        BlockCrush(x, y, true, false);
        JellyCrush(x, y);
        c->DestroyChip();
        co_await WaitForSeconds{0.02f};
      }
    }
  co_await WaitForSeconds{0.1f};

  // Lowered before the clip ends, so the bump's remainder doesn't hold up swaps and falls. The
  // bomb keeps its slot until ParentRemove below.
  SetMatching(false);
  co_await WaitClip(bump);
  Effect("ColorBombExplosion");
  chip->ParentRemove();
  GameObject::Destroy(gameObject());
}
