// The board's cells as the move search reads them: colour ids in a flat padded array, loaded once per
// search, where a swap is tried by exchanging two entries. It is also a view for the match scans
// (board/MatchScan.h), so lines, squares and their worth are found without touching the holders; what a
// blast piece is worth is worked out once per search and reused for every swap its blast does not reach.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "board/Chip.h"

class Slot;
class SlotForChip;

class MoveGrid {
 public:
  struct Cell {
    Slot* slot = nullptr;
    SlotForChip* holder = nullptr;
    Chip* chip = nullptr;
    int match = -1;  // the chip's colour id while it can stand in a match, else -1
    bool plain = true;  // a plain chip, or no chip: either way not a special piece
  };
  // Which scans could find something at a cell.
  struct Scans {
    bool line = false;
    bool square = false;
    bool any() const { return line || square; }
  };

  // False when a registered slot lies outside the grid: the scans could reach cells the grid never saw.
  // `restingBoard`: nothing moves, so whether a chip can match is its colour and its not being destroyed.
  bool Load(int w, int h, bool restingBoard);

  Cell& At(int x, int y) { return cells_[Padded(x, y)]; }
  // The pair of cells being tried; values that could see it are not reused.
  void Pair(int x, int y, int x2, int y2);
  // Follows an exchange of the pair's chips; the second call undoes the first.
  void Exchange();
  // Which scans from each cell of the pair could find anything were its chips exchanged (`exchanged`), by
  // colour alone (`byColour`; else every scan of a chip with a colour); readiness is not looked at.
  std::pair<Scans, Scans> ScansOfPair(bool exchanged, bool byColour);
  // The chip at (x, y) when the scans may start from it.
  Chip* Origin(int x, int y) const;

  // The scans' view.
  Chip* Matching(int x, int y, int id) const {
    const Cell& c = cells_[Padded(x, y)];
    return c.match >= 0 && (c.match == id || c.match == Chip::universalColor) ? c.chip : nullptr;
  }
  int Value(Chip& chip) const;
  // A chip's value while the last exchanged pair is exchanged in the holders for real: what the grid knows
  // still serves for the blasts that do not reach the pair.
  int ValueInHolders(Chip& chip) const;

  // Set when a value asked for since the last clear depends on the swap in a way only the holders can
  // show (a blast piece moved, or reaching a swapped cell): the swap must then be tried in the holders.
  bool NeedsHolders() const { return needsHolders_; }
  void ClearNeedsHolders() { needsHolders_ = false; }

 private:
  // Two cells of no chip around the board, so the walks need no bounds.
  static constexpr int pad = 2;
  static constexpr int unknown = -1;
  size_t Padded(int x, int y) const {
    return static_cast<size_t>(x + pad) * stride_ + static_cast<size_t>(y + pad);
  }
  // The cell a chip stands on under the exchange; -1 when it stands on none.
  long CellOf(const Chip& chip) const;
  // The cell of the chip's holder.
  long HeldCellOf(const Chip& chip) const;
  int BlastValue(Chip& chip, size_t cell) const;
  // The value known for the blast piece resting on `cell` when the pair cannot change it; else -1.
  int KnownBlastValue(size_t cell) const;
  bool Reaches(size_t entry, size_t cell) const;
  Scans ScansAt(size_t cell, bool byColour) const;
  // A universal chip of the pair is being tried as a colour: values read now are not the board's.
  bool TryingColour() const;

  size_t stride_ = 0;
  size_t words_ = 0;  // 64-bit words of one set of cells
  std::vector<Cell> cells_;
  std::vector<int> ids_;  // colour ids, -1 where there is no chip
  bool exchanged_ = false;
  size_t a_ = 0, b_ = 0;  // the pair's cells
  Chip::Exchange exchange_;
  // Per cell, filled on first need: the value of the blast piece resting there, and the cells its blast
  // reaches (an index into reach_, or readsAll).
  mutable std::vector<int> blastValue_;
  mutable std::vector<long> blastReach_;
  mutable std::vector<uint64_t> reach_;
  mutable std::vector<Chip*> danger_;
  mutable bool needsHolders_ = false;
  static constexpr long readsAll = -2;
};
