// What a special piece would destroy if it went off, asked for when moves and targets are valued. A
// piece kind with a blast implements it beside its Chip; a chip without one has no blast area.
// The reach is written once, against a view of the board's cells: the holders as they stand, or the move
// search's colour grid with two chips exchanged in thought. Both views name the same chips in the same
// order, so a value worked out on either is the same.
#pragma once

#include <vector>

#include "board/Chip.h"

class Slot;

class BlastCells {
 public:
  enum class Scope {
    Board,   // every chip
    Row,     // the chips of row `index`
    Column,  // the chips of column `index`
    Colour,  // the chips whose colour id is `index`
  };

  virtual ~BlastCells() = default;
  // The chip standing at (x, y); null where there is none or no cell.
  virtual Chip* ChipAt(int x, int y) const = 0;
  // The cell the chip stands on; null when it stands on none.
  virtual Slot* SlotOf(const Chip& chip) const = 0;
  // Each chip of the scope with its cell, in the order of the slot registry.
  template <class F>
  void ForEach(Scope scope, int index, F& visit) const {
    Visit(scope, index, {&visit, [](void* f, Slot& slot, Chip& chip) { (*static_cast<F*>(f))(slot, chip); }});
  }
  // What any chip destroyed on `slot` is worth there apart from the chip itself (Chip::CellWorth).
  virtual int CellWorth(Slot* slot) const = 0;
  // The two chips exchanged in thought, if any: a value that reads neighbouring cells must see them.
  virtual Chip::Exchange Exchanged() const = 0;

  // The board as its holders hold it now.
  static const BlastCells& Held();

 protected:
  struct Visitor {
    void* f;
    void (*call)(void*, Slot&, Chip&);
  };
  virtual void Visit(Scope scope, int index, Visitor visit) const = 0;
};

// Where a blast names what it reaches.
class BlastSink {
 public:
  virtual ~BlastSink() = default;
  // The piece's own chip, named before anything else.
  virtual void Own(Chip& chip) = 0;
  // A chip the blast reaches. `follow`: a special piece reached goes off in turn. A blast that takes a chip
  // without following it must take every chip on the board, as the rainbow heart does: only then is what
  // the chain reaches the same whichever way it is walked.
  virtual void Take(Chip& chip, bool follow) = 0;
};

class BlastArea {
 public:
  virtual ~BlastArea() = default;
  // What the blast would destroy going off where `cells` has its chip: its own chip first, then every chip
  // it reaches, each named once through `sink`. The chips named are the piece's own and those `cells`
  // shows it; which chips of a row, column, colour or the board it takes depends on the chips, not on where
  // in it they stand (its own cell apart): the move search carries a take over to a swap on that footing.
  virtual void Reach(const BlastCells& cells, BlastSink& sink) = 0;
};
