// The chip holder of a slot. Invariant: a chip is held by at most one holder, chip.parentSlot names
// that holder, and the board's Field carries the held chip's id at the holder's cell.
#pragma once

#include <optional>

#include "board/Chip.h"
#include "board/Side.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "session/SessionAssistant.h"

class Slot;

class SlotForChip : public Component {
 public:
  Ref<Chip> chip;  // weak: a chip removed without leaving its holder reads as none
  Slot* slot = nullptr;

  void Awake() override;

  // Inline: gravity and the match scans ask every holder of the board each frame.
  Chip* GetChip() const { return chip.Get(); }
  // Moves only the bookkeeping; the chip keeps its world position and travels here by gravity.
  void SetChip(Chip* c);
  void CrushChip();
  Slot* operator[](Side side) const;

  // The line, or the square(s), the held chip stands in; none when it stands in none.
  std::optional<SessionAssistant::Solution> MatchAnaliz() const;
  std::optional<SessionAssistant::Solution> MatchSquareAnaliz() const;
};
