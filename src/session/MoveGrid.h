// The board's cells as the move search reads them: colour ids in a flat padded array, loaded once per
// search, where a swap is tried by exchanging two entries. It is a view for the match scans
// (board/MatchScan.h), so lines, squares and their worth are found without touching the holders, and a
// view for the blasts (board/BlastArea.h), so a special piece is valued on the board the swap would leave.
// What a blast takes is kept per piece and reused for every swap that changes nothing it looked at.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/BlastArea.h"
#include "board/Chip.h"

class Slot;
class SlotForChip;

class MoveGrid final : public BlastCells {
 public:
  struct Cell {
    Slot* slot = nullptr;
    SlotForChip* holder = nullptr;
    Chip* chip = nullptr;
    BlastArea* blast = nullptr;  // the chip's blast, when it has one
    Chip::Reach reach = Chip::Reach::Itself;
    int id = -1;  // the chip's colour id as loaded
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
  // Before special pieces are valued, with no pair exchanged yet: what only their values need.
  void PrepareBlasts();

  Cell& At(int x, int y) { return cells_[Padded(x, y)]; }
  // The pair of cells being tried.
  void Pair(int x, int y, int x2, int y2);
  // Follows an exchange of the pair's chips; the second call undoes the first.
  void Exchange();
  // What a pair of cells shows before its chips are looked at, as bits: the scans from each cell that could
  // find anything, whether the exchange happens (both cells hold a chip) and whether both chips are special
  // pieces. Bits rather than flags, so telling whether to look further is one branch.
  struct PairLook {
    static constexpr unsigned firstLine = 1, firstSquare = 2, secondLine = 4, secondSquare = 8, exchanged = 16,
                              specials = 32;
    unsigned bits = 0;
    Scans First() const { return {(bits & firstLine) != 0, (bits & firstSquare) != 0}; }
    Scans Second() const { return {(bits & secondLine) != 0, (bits & secondSquare) != 0}; }
    bool Exchanged() const { return (bits & exchanged) != 0; }
    bool Specials() const { return (bits & specials) != 0; }
    // Some scan could find something, or two special pieces may set each other off.
    bool Promising() const { return (bits & (firstLine | firstSquare | secondLine | secondSquare | specials)) != 0; }
  };
  PairLook Look(int x, int y, int x2, int y2, bool byColour);
  // Before the first look: works out, colour by colour and for the whole board at once, where a chip of a
  // colour would find a line or a square with its partner left out, so most looks are two bit tests.
  void PrepareLooks(bool byColour);
  // Whether the looks also name the pairs that could be worth a look: all others would show nothing.
  bool HasCandidates() const { return candidates_; }
  // Calls `f(x, y)` for the first cell of each such pair whose second cell lies right of it (`up` false) or
  // above it, in the order of the columns and then the rows, as the pairs are tried.
  template <class F>
  void ForCandidates(bool up, F&& f) const {
    const Bits& bits = up ? candidates_up_ : candidates_across_;
    for (size_t w = 0; w < bitWords; w++)
      for (uint64_t left = bits[w]; left; left &= left - 1) {
        const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(left));
        f(static_cast<int>(i / stride_) - pad, static_cast<int>(i % stride_) - pad);
      }
  }
  // The chip at (x, y) when the scans may start from it.
  Chip* Origin(int x, int y) const;

  // The scans' view.
  Chip* Matching(int x, int y, int id) const {
    const size_t i = Padded(x, y);
    const int match = match_[i];
    return match >= 0 && (match == id || match == Chip::universalColor) ? cells_[i].chip : nullptr;
  }
  // A resting board's worth of the chip the scans found at (x, y), the pair exchanged when it is; special
  // pieces only after PrepareBlasts.
  int Value(Chip& chip, int x, int y) const;

  // The blasts' view, with the pair exchanged when it is.
  Chip* ChipAt(int x, int y) const override;
  Slot* SlotOf(const Chip& chip) const override;
  int CellWorth(Slot* slot) const override;
  Chip::Exchange Exchanged() const override { return exchange_; }

 protected:
  void Visit(Scope scope, int index, Visitor visit) const override;

 private:
  // Two cells of no chip around the board, so the walks need no bounds.
  static constexpr int pad = 2;
  // Cells a blast value can follow as bit sets: a board of the largest size with its padding.
  static constexpr size_t bitWords = 4;
  using Bits = std::array<uint64_t, bitWords>;
  // What one blast takes, as the chain walk would take it, and what it looked at to tell. A cell looked at
  // by position may change what is taken when a swap changes it; in a row, column or the whole board
  // looked at as one, a chip is taken or not for what it is, wherever it stands there.
  struct Reached {
    Bits cells{};     // taken
    Bits followed{};  // taken to go off in turn
    Bits seen{};      // looked at by position
    uint64_t rows = 0, columns = 0;  // looked at as one
    bool board = false;
    uint32_t colours = 0;  // colours asked for
    bool lost = false;  // a chip off the grid was taken: only the walk on the view can tell
    bool whole = false;  // every chip on the board is taken: the view shows no more
  };
  // How a take worked out before serves the pair as it stands.
  enum class Holds { No, AsItIs, Exchanged };
  // A per-cell result worked out for one state of the pair: it holds while the key does.
  struct StateKey {
    uint64_t serial = 0;
    int idA = 0, idB = 0;
    bool operator==(const StateKey&) const = default;
  };
  class TakeSink;

  size_t Padded(int x, int y) const {
    return static_cast<size_t>(x + pad) * stride_ + static_cast<size_t>(y + pad);
  }
  bool Inside(int x, int y) const {
    return x >= -pad && y >= -pad && static_cast<size_t>(x + pad) < width_ && static_cast<size_t>(y + pad) < stride_;
  }
  // The cell a chip stands on under the exchange; -1 when it stands on none.
  long CellOf(const Chip& chip) const {
    // A blast mostly takes what it was just shown.
    return &chip == shown_ ? static_cast<long>(shownCell_) : CellOfElsewhere(chip);
  }
  long CellOfElsewhere(const Chip& chip) const;
  Scans ScansAt(size_t cell, bool byColour) const;
  Scans WideScans(size_t cell) const;
  PairLook LookByScans(size_t a, size_t b, PairLook look, bool byColour);
  // The scan at `cell` for the chip of colour `own` the exchange brings there, its partner on side
  // `partner` joining with colour `partnerColours`, from the bit boards: a line 1, a square 2; -1 when they
  // cannot tell.
  int LookUp(size_t cell, uint16_t own, uint16_t partnerColours, size_t partner) const;
  // The registry's order by row, column and colour, which only blasts ask for.
  void ListCells(int w, int h);
  void Saw(size_t cell) const;
  void Show(size_t cell) const;
  StateKey Key() const;

  // Blast values (MoveGridBlast.cpp).
  int BlastValue(Chip& chip, size_t cell) const;
  // By the chain's bit sets; -1 when only the walk on the view can tell.
  int ChainValue(size_t cell) const;
  const Reached& TakeOf(size_t cell, const StateKey& key) const;
  // Whether the take of the piece on `cell` is known for the pair as it stands.
  bool Known(size_t cell, const StateKey& key) const;
  Holds HoldsFor(const Reached& take) const;
  // HoldsFor the take kept for the load, once per state of the pair; No when none is kept.
  Holds HeldFor(size_t cell, const StateKey& key) const;
  // What was taken at one cell of the pair is taken at the other.
  void ExchangeTaken(Reached& take) const;
  // Whether the rows, columns or board looked at hold the cell.
  static bool InScope(const Reached& take, size_t x, size_t y);
  int WorthAt(size_t cell) const;
  int CellWorthAt(size_t cell) const;

  size_t stride_ = 0;
  size_t width_ = 0;  // columns with the padding
  std::vector<Cell> cells_;
  // Per cell the chip's colour id while it can stand in a match, else -1: apart from the cells, so the
  // walks of the scans read a small array.
  std::vector<int> match_;
  std::vector<uint16_t> colours_;  // per cell the colours its chip joins, as bits; 0 for no chip
  std::vector<uint8_t> blocked_;   // per cell whether its slot carries a blocker
  std::vector<uint8_t> flags_;     // per cell hasChip and special, under the exchange
  static constexpr uint8_t hasChip = 1, special = 2;
  std::vector<size_t> order_;  // cells with a slot, in the registry's order
  std::vector<size_t> rank_;   // per cell its place in order_
  std::vector<std::vector<size_t>> rows_, columns_, byColour_;  // the same, by row, column and colour id
  // Per colour, for each side the partner may stand on (right, left, top, bottom), the cells where a chip of
  // the colour would find a line, and a square, without it.
  std::vector<std::array<Bits, 8>> looks_;
  uint16_t looked_ = 0;  // the colours looks_ holds
  bool candidates_ = false;
  std::vector<size_t> widened_;  // cells whose chip joins more than one colour
  Bits candidates_across_{}, candidates_up_{};  // pairs by their first cell
  bool exchanged_ = false;
  size_t a_ = 0, b_ = 0;  // the pair's cells
  std::array<size_t, 2> pairX_{}, pairY_{};  // and their columns and rows
  Chip::Exchange exchange_;
  uint64_t serial_ = 0;  // raised with each new state of the pair

  // Chains are followed by bit sets only while each chip is taken the same whichever way a chain is walked:
  // none being destroyed, none that reaches nothing, every piece with a blast having one to ask.
  bool chains_ = false;
  bool sugar_ = false;
  bool blasting_ = false;  // some chip has a blast  // a sugar drop's worth reads the cells upstream, which the exchange changes
  Bits blasts_{};       // cells whose chip has a blast, under the exchange
  Bits occupied_{};     // cells with a chip, the same under the exchange
  mutable std::vector<Reached> takes_;
  // takes_ holds for every state that leaves what it saw alone where taken_ is the serial of the load.
  mutable std::vector<uint64_t> taken_;
  uint64_t loaded_ = 0;
  mutable std::vector<Reached> stateTakes_;
  mutable std::vector<StateKey> stateTaken_;
  mutable std::vector<StateKey> heldKey_;
  mutable std::vector<Holds> held_;
  mutable std::vector<int> values_;
  mutable std::vector<StateKey> valued_;
  mutable std::vector<int> cellWorth_;
  mutable std::vector<int> worth_;  // per cell the worth of the chip resting there, apart from 1
  int worthSum_ = 0;  // of every chip resting on the board, while chains are followed
  mutable Reached* recording_ = nullptr;  // the take being worked out, which notes what the view shows it
  // The chip the view showed last, and its cell: a blast takes what it was just shown.
  mutable const Chip* shown_ = nullptr;
  mutable size_t shownCell_ = 0;
  mutable std::vector<Chip*> danger_;
};

inline MoveGrid::Scans MoveGrid::ScansAt(size_t i, bool byColour) const {
  const uint16_t own = colours_[i];
  if (own == 0 || own == 0xffff || !byColour) [[unlikely]]
    return WideScans(i);
  // A line needs two chips that join this one on one axis, a square one of the four squares around it.
  const size_t sx = stride_;
  auto joins = [this, own](size_t at) { return (colours_[at] & own) != 0; };
  const bool r = joins(i + sx), l = joins(i - sx), t = joins(i + 1), b = joins(i - 1);
  Scans s;
  s.line = (r && (l || joins(i + 2 * sx))) || (l && joins(i - 2 * sx)) || (t && (b || joins(i + 2))) ||
           (b && joins(i - 2));
  s.square = (r && t && joins(i + sx + 1)) || (r && b && joins(i + sx - 1)) || (l && t && joins(i - sx + 1)) ||
             (l && b && joins(i - sx - 1));
  return s;
}

inline int MoveGrid::LookUp(size_t cell, uint16_t own, uint16_t partnerColours, size_t partner) const {
  // One colour of those held, the partner not joining it: else the scan itself tells.
  if ((own & (own - 1)) != 0 || !(own & looked_) || (partnerColours & own)) return -1;
  const std::array<Bits, 8>& looks = looks_[static_cast<size_t>(std::countr_zero(own))];
  const size_t w = cell / 64, bit = cell % 64;
  return static_cast<int>(((looks[2 * partner][w] >> bit) & 1u) | (((looks[2 * partner + 1][w] >> bit) & 1u) << 1));
}

inline MoveGrid::PairLook MoveGrid::Look(int x, int y, int x2, int y2, bool byColour) {
  const size_t a = Padded(x, y), b = Padded(x2, y2);
  const unsigned both = flags_[a] & flags_[b];
  const bool exchanged = (both & hasChip) != 0;
  const unsigned kind = (exchanged ? PairLook::exchanged : 0) | ((both & special) ? PairLook::specials : 0);
  // The second cell lies right of or above the first.
  const size_t side = x2 != x ? 0 : 2;
  const uint16_t ca = colours_[a], cb = colours_[b];
  const uint16_t atA = exchanged ? cb : ca, atB = exchanged ? ca : cb;
  if (looked_) {
    const int first = LookUp(a, atA, atB, side), second = LookUp(b, atB, atA, side + 1);
    if (first >= 0 && second >= 0) return {kind | static_cast<unsigned>(first) | (static_cast<unsigned>(second) << 2)};
  }
  return LookByScans(a, b, {kind}, byColour);
}
