// What the special pieces (bombs, rainbow heart, ladybird) share beyond every piece: the event they were
// born in, which keeps the match that made one from setting it off, and the small steps of their routines.
#pragma once

#include <string>
#include <string_view>

#include "pieces/ChipKind.h"

class Animation;
class Slot;

class SpecialPiece : public ChipKind {
 public:
  int birth = 0;  // the session's eventCount at creation
  Animation* anim = nullptr;

  void Awake() override;

  // One cell of a blast that reaches under what lies on it: the blocker, then the jelly, then the chip
  // scored with `weight` and destroyed, so a chip a branch held goes with its branch. The slot when it
  // held a chip; nothing without a board.
  static Slot* HitCell(int x, int y, bool force, float weight);

 protected:
  // True for a piece set off in the event it was born in: it stays on the board, no longer destroying,
  // and a later hit sets it off.
  bool BirthGuard();
  // The slot of the piece's holder; null once it let go.
  Slot* GetSlot() const;
  // Plays the clip and waits while it runs; a missing clip or player waits for nothing.
  Routine PlayAndWait(std::string_view clip);
  Routine WaitClip(std::string_view clip);
  // Brings a piece that was set off on its way into its slot to rest there. Gravity leaves a destroying
  // chip where it is, so without this a piece that waits for its slot (or for gravity to settle) would
  // wait for ever, and be counted as falling for good.
  Routine Arrive();
  // A burst in the piece's colour where it stands, named by its effect template.
  void Effect(const std::string& name) const;

  // The cell steps the pieces' blasts are made of; each does nothing without a board.
  static bool InsideField(int x, int y);
  static void JellyCrush(int x, int y);
  static void BlockCrush(int x, int y, bool radius, bool force);
  // Scores the chip in the slot at (x, y) with `weight` and destroys it; the slot when it held a chip.
  static Slot* Strike(int x, int y, float weight);
};
