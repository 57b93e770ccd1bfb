// What chips are worth on the move search's grid: plain chips by their cell, special pieces by the chain
// their blast sets off on the board the swap would leave. Each piece's own reach (BlastArea) names what it
// takes; the grid keeps that as bit sets and follows chains through them.
#include <bit>

#include "board/BlastArea.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "session/MoveGrid.h"

namespace {
constexpr int unknown = -1;

bool Has(const std::array<uint64_t, 4>& bits, size_t cell) { return (bits[cell / 64] >> (cell % 64)) & 1u; }
uint32_t ColourBit(int id) { return id >= 0 && id < 32 ? 1u << id : 0; }
uint32_t ColourBit(const Chip* chip) { return chip ? ColourBit(chip->id) : 0; }
}  // namespace

// Notes what a blast takes as cells of the grid; the grid view notes what it looked at.
class MoveGrid::TakeSink final : public BlastSink {
 public:
  TakeSink(const MoveGrid& grid, Reached& take) : grid_(grid), take_(take) {}
  void Own(Chip& chip) override { Note(chip, take_.cells); }
  void Take(Chip& chip, bool follow) override {
    const long at = grid_.CellOf(chip);
    if (at < 0) {
      take_.lost = true;
      return;
    }
    const size_t cell = static_cast<size_t>(at);
    // A piece followed is taken by its own blast, as the chain walk takes it; its cell knows its reach.
    if (follow && grid_.cells_[cell].reach == Chip::Reach::Blast) {
      Set(take_.followed, cell);
      return;
    }
    Set(take_.cells, cell);
    // A blast that takes a chip without following it takes every chip on the board: the rest need not be
    // shown one by one. The grid follows chains only while no chip is being destroyed, so that is each
    // chip on it.
    if (!follow && !take_.lost) {
      for (size_t w = 0; w < bitWords; w++) take_.cells[w] |= grid_.occupied_[w];
      take_.whole = true;
    }
  }

 private:
  void Note(const Chip& chip, Bits& into) {
    const long at = grid_.CellOf(chip);
    if (at < 0) {
      take_.lost = true;
      return;
    }
    Set(into, static_cast<size_t>(at));
  }
  static void Set(Bits& bits, size_t cell) { bits[cell / 64] |= uint64_t{1} << (cell % 64); }
  const MoveGrid& grid_;
  MoveGrid::Reached& take_;
};

MoveGrid::StateKey MoveGrid::Key() const {
  // A universal chip of the pair tried as a colour changes what a colour bomb takes without an exchange.
  const Chip* a = cells_[a_].chip;
  const Chip* b = cells_[b_].chip;
  return {serial_, a ? a->id : unknown, b ? b->id : unknown};
}

int MoveGrid::Value(Chip& chip, int x, int y) const {
  const size_t cell = Padded(x, y);
  switch (cells_[cell].reach) {
    case Chip::Reach::Nothing:
      return 1;
    case Chip::Reach::Itself:
      return 1 + WorthAt(cell);
    case Chip::Reach::Blast:
      break;
  }
  return BlastValue(chip, cell);
}

int MoveGrid::WorthAt(size_t cell) const {
  // The chip resting there keeps its worth for every swap that leaves it there, unless it is tried as
  // another colour or reads the cells upstream.
  const bool pairCell = cell == a_ || cell == b_;
  if (!pairCell && !sugar_ && worth_[cell] != unknown) return worth_[cell];
  Slot* slot = cells_[cell].slot;
  const int worth = cells_[cell].chip->SelfWorth(slot, CellWorthAt(cell), exchange_) - 1;
  if (!pairCell && !sugar_) worth_[cell] = worth;
  return worth;
}

int MoveGrid::BlastValue(Chip& chip, size_t cell) const {
  const StateKey key = Key();
  if (valued_[cell] == key) return values_[cell];
  int value = chains_ ? ChainValue(cell) : unknown;
  // Where the bit sets cannot stand for the walk, the walk itself runs on the grid.
  if (value == unknown) value = chip.GetPotencial(danger_, *this);
  valued_[cell] = key;
  values_[cell] = value;
  return value;
}

int MoveGrid::ChainValue(size_t start) const {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return 1;
  // What the chain takes does not depend on the order its pieces go off in, so the pieces whose take is
  // known go first: a chain that has taken every chip needs no other take worked out.
  Bits taken{}, followed{}, done{}, later{};
  size_t next = start;
  bool whole = false;
  // The pair stands still while the chain is followed.
  const StateKey key = Key();
  for (;;) {
    const Reached& take = TakeOf(next, key);
    if (take.lost) return unknown;
    done[next / 64] |= uint64_t{1} << (next % 64);
    whole = true;
    for (size_t w = 0; w < bitWords; w++) {
      taken[w] |= take.cells[w];
      followed[w] |= take.followed[w];
      whole = whole && (occupied_[w] & ~taken[w]) == 0;
    }
    if (whole) break;
    // The next piece the chain sets off: followed, with a blast, not yet gone off; one whose take is not
    // known waits until no known one is left.
    long chosen = -1;
    for (size_t w = 0; w < bitWords && chosen < 0; w++)
      for (uint64_t left = followed[w] & blasts_[w] & ~done[w] & ~later[w]; left && chosen < 0; left &= left - 1) {
        const size_t cell = w * 64 + static_cast<size_t>(std::countr_zero(left));
        if (Known(cell, key))
          chosen = static_cast<long>(cell);
        else
          later[cell / 64] |= uint64_t{1} << (cell % 64);
      }
    for (size_t w = 0; w < bitWords && chosen < 0; w++)
      if (const uint64_t left = later[w] & ~done[w])
        chosen = static_cast<long>(w * 64) + std::countr_zero(left);
    if (chosen < 0) break;
    next = static_cast<size_t>(chosen);
  }
  // As the walk counts it: 1, and what each chip taken is worth (nothing more for an unknown target).
  if (whole && !sugar_) {
    // The pair's chips are worth what they are worth where the exchange puts them, tried as what colour.
    int value = 1 + worthSum_;
    for (size_t cell : {a_, b_})
      if (cells_[cell].chip) value += WorthAt(cell) - worth_[cell];
    return value;
  }
  int value = 1;
  for (size_t w = 0; w < bitWords; w++)
    for (uint64_t left = taken[w]; left; left &= left - 1) {
      const size_t cell = w * 64 + static_cast<size_t>(std::countr_zero(left));
      value += WorthAt(cell);
    }
  return value;
}

void MoveGrid::ExchangeTaken(Reached& take) const {
  for (Bits* bits : {&take.cells, &take.followed})
    if (Has(*bits, a_) != Has(*bits, b_)) {
      (*bits)[a_ / 64] ^= uint64_t{1} << (a_ % 64);
      (*bits)[b_ / 64] ^= uint64_t{1} << (b_ % 64);
    }
}

bool MoveGrid::Known(size_t cell, const StateKey& key) const {
  return stateTaken_[cell] == key || HeldFor(cell, key) != Holds::No;
}

MoveGrid::Holds MoveGrid::HeldFor(size_t cell, const StateKey& key) const {
  if (taken_[cell] != loaded_) return Holds::No;
  // A chain asks whether a piece's take is known before it asks for the take, and the next chain of the
  // same state asks again.
  if (heldKey_[cell] == key) return held_[cell];
  heldKey_[cell] = key;
  return held_[cell] = HoldsFor(takes_[cell]);
}

bool MoveGrid::InScope(const Reached& take, size_t x, size_t y) {
  return take.board || ((take.rows >> y) & 1u) || ((take.columns >> x) & 1u);
}

MoveGrid::Holds MoveGrid::HoldsFor(const Reached& take) const {
  if (Has(take.seen, a_) || Has(take.seen, b_)) return Holds::No;
  const size_t ax = pairX_[0], ay = pairY_[0], bx = pairX_[1], by = pairY_[1];
  const Chip* chipA = cells_[a_].chip;
  const Chip* chipB = cells_[b_].chip;
  // The colours the pair's cells held as loaded and hold now, a universal chip tried as a colour included.
  const uint32_t pairColours = ColourBit(chipA) | ColourBit(chipB) | ColourBit(cells_[a_].id) | ColourBit(cells_[b_].id);
  const bool colourMet = (take.colours & pairColours) != 0;
  const bool inA = InScope(take, ax, ay), inB = InScope(take, bx, by);
  const bool takenThere = Has(take.cells, a_) || Has(take.cells, b_) || Has(take.followed, a_) || Has(take.followed, b_);
  if (!inA && !inB && !colourMet && !takenThere) return Holds::AsItIs;
  // Both chips stay in what was looked at as one and keep their colours: what was taken at one cell is
  // taken at the other.
  const bool sameColours = (!chipA || chipA->id == cells_[a_].id) && (!chipB || chipB->id == cells_[b_].id);
  if (exchanged_ && sameColours && ((take.board) || (((take.rows >> ay) & 1u) == ((take.rows >> by) & 1u) &&
                                                     ((take.columns >> ax) & 1u) == ((take.columns >> bx) & 1u))))
    return Holds::Exchanged;
  return Holds::No;
}

const MoveGrid::Reached& MoveGrid::TakeOf(size_t cell, const StateKey& key) const {
  if (stateTaken_[cell] == key) return stateTakes_[cell];
  switch (HeldFor(cell, key)) {
    case Holds::AsItIs:
      return takes_[cell];
    case Holds::Exchanged: {
      Reached& take = stateTakes_[cell];
      take = takes_[cell];
      ExchangeTaken(take);
      stateTaken_[cell] = key;
      return take;
    }
    case Holds::No:
      break;
  }
  Reached take;
  recording_ = &take;
  // Its own cell is looked at too: another chip stands there when the pair moves it.
  Saw(cell);
  TakeSink sink(*this, take);
  if (BlastArea* blast = cells_[cell].blast) blast->Reach(*this, sink);
  recording_ = nullptr;
  // Worked out where the pair changed nothing it looked at, it holds for every such pair; a take that can
  // be carried over is kept as it is on the board as loaded, for the other pairs to carry over in turn.
  const Holds holds = HoldsFor(take);
  heldKey_[cell] = {};
  if (holds == Holds::AsItIs) {
    takes_[cell] = take;
    taken_[cell] = loaded_;
    return takes_[cell];
  }
  const bool asLoaded = !exchanged_ && key.idA == cells_[a_].id && key.idB == cells_[b_].id;
  if (holds == Holds::Exchanged || asLoaded) {
    takes_[cell] = take;
    if (holds == Holds::Exchanged) ExchangeTaken(takes_[cell]);
    taken_[cell] = loaded_;
  }
  stateTakes_[cell] = take;
  stateTaken_[cell] = key;
  return stateTakes_[cell];
}
