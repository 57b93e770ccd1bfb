// The move search's colour grid: loading, the pair's exchange, the scans' filter and the blasts' view.
#include "session/MoveGrid.h"

#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"

namespace {
constexpr int unknown = -1;
constexpr size_t colourBits = 16;
constexpr size_t noRank = ~size_t{0};

bool Plain(const Chip& chip) {
  const std::string& type = chip.chipType;
  return type.size() == 10 && std::memcmp(type.data(), "SimpleChip", 10) == 0;
}

// The colours a chip of colour id `id` joins in a line: its own, or every one for a universal chip.
uint16_t ColoursOf(int id) {
  if (id == Chip::universalColor) return 0xffff;
  return id >= 0 && static_cast<size_t>(id) < colourBits ? static_cast<uint16_t>(1u << id) : 0;
}

void Set(std::array<uint64_t, 4>& bits, size_t cell) { bits[cell / 64] |= uint64_t{1} << (cell % 64); }
}  // namespace

bool MoveGrid::Load(int w, int h, bool restingBoard) {
  stride_ = static_cast<size_t>(h) + 2 * pad;
  width_ = static_cast<size_t>(w) + 2 * pad;
  const size_t count = width_ * stride_;
  // Only cells with a slot are ever written: on a board of the same size those of the last load are reset.
  if (cells_.size() == count) {
    for (size_t i : order_) {
      cells_[i] = Cell{};
      match_[i] = -1;
      colours_[i] = 0;
      blocked_[i] = 0;
      flags_[i] = 0;
      cellWorth_[i] = worth_[i] = unknown;
    }
  } else {
    cells_.assign(count, Cell{});
    match_.assign(count, -1);
    colours_.assign(count, 0);
    blocked_.assign(count, 0);
    flags_.assign(count, 0);
    cellWorth_.assign(count, unknown);
    worth_.assign(count, unknown);
  }
  order_.clear();
  exchanged_ = false;
  exchange_ = {};
  a_ = b_ = 0;
  looked_ = 0;
  serial_++;
  const LevelProfile* level = LevelProfile::main.get();
  sugar_ = level && level->target == FieldTarget::SugarDrop;
  chains_ = restingBoard && count <= bitWords * 64;
  occupied_ = {};
  blasts_ = {};
  bool complete = true;
  bool blasting = false;
  for (const auto& [key, slot] : Slot::all) {
    if (slot->x < 0 || slot->y < 0 || slot->x >= w || slot->y >= h) {
      complete = false;
      continue;
    }
    const size_t i = Padded(slot->x, slot->y);
    order_.push_back(i);
    Cell& cell = cells_[i];
    cell.slot = slot;
    cell.holder = slot->slotForChip;
    cell.chip = slot->GetChip();
    blocked_[i] = slot->GetBlock() != nullptr;
    if (!cell.chip) continue;
    if (chains_) Set(occupied_, i);
    Chip& chip = *cell.chip;
    cell.plain = Plain(chip);
    flags_[i] = static_cast<uint8_t>(hasChip | (cell.plain ? 0 : special));
    cell.id = chip.id;
    colours_[i] = ColoursOf(chip.id);
    const bool matchable = restingBoard ? chip.id >= 0 && !chip.destroying : chip.IsMatcheble();
    if (matchable) match_[i] = chip.id;
    cell.reach = chip.DangerReach();
    switch (cell.reach) {
      case Chip::Reach::Itself:
        break;
      case Chip::Reach::Blast:
        blasting = true;
        break;
      case Chip::Reach::Nothing:
        chains_ = false;
        break;
    }
    if (chip.destroying) chains_ = false;
  }
  // Stamped with the serial, which only grows: what an earlier board left there never matches.
  loaded_ = serial_;
  if (takes_.size() < count) {
    takes_.resize(count);
    taken_.resize(count, 0);
    stateTakes_.resize(count);
    stateTaken_.resize(count);
    heldKey_.resize(count);
    held_.resize(count);
    values_.resize(count);
    valued_.resize(count);
  }
  blasting_ = blasting;
  shown_ = nullptr;
  return complete;
}

void MoveGrid::PrepareBlasts() {
  if (!blasting_) return;
  // Looked up here, not in a load: detection loads the grid after every wave and never asks.
  for (size_t i : order_) {
    Cell& cell = cells_[i];
    if (!cell.chip || cell.reach != Chip::Reach::Blast) continue;
    cell.blast = cell.chip->GetComponent<BlastArea>();
    if (cell.blast)
      Set(blasts_, i);
    else
      chains_ = false;
  }
  ListCells(static_cast<int>(width_) - 2 * pad, static_cast<int>(stride_) - 2 * pad);
  // A chain that takes every chip is worth them all: their worth is added up once, on the board as it
  // stands, before any chip is tried as another colour.
  worthSum_ = 0;
  if (chains_ && !sugar_)
    for (size_t i : order_)
      if (cells_[i].chip) worthSum_ += (worth_[i] = cells_[i].chip->SelfWorth(cells_[i].slot, CellWorthAt(i), {}) - 1);
}

void MoveGrid::ListCells(int w, int h) {
  auto reset = [](std::vector<std::vector<size_t>>& lists, size_t n) {
    lists.resize(std::max(lists.size(), n));
    for (auto& list : lists) list.clear();
  };
  reset(rows_, static_cast<size_t>(h));
  reset(columns_, static_cast<size_t>(w));
  reset(byColour_, colourBits);
  rank_.assign(cells_.size(), noRank);
  for (size_t k = 0; k < order_.size(); k++) {
    const size_t i = order_[k];
    rank_[i] = k;
    rows_[i % stride_ - pad].push_back(i);
    columns_[i / stride_ - pad].push_back(i);
    if (cells_[i].chip && cells_[i].id >= 0 && static_cast<size_t>(cells_[i].id) < colourBits)
      byColour_[static_cast<size_t>(cells_[i].id)].push_back(i);
  }
}

void MoveGrid::Pair(int x, int y, int x2, int y2) {
  a_ = Padded(x, y);
  b_ = Padded(x2, y2);
  pairX_ = {static_cast<size_t>(x), static_cast<size_t>(x2)};
  pairY_ = {static_cast<size_t>(y), static_cast<size_t>(y2)};
  exchanged_ = false;
  exchange_ = {};
  serial_++;
}

void MoveGrid::Exchange() {
  std::swap(cells_[a_].chip, cells_[b_].chip);
  std::swap(cells_[a_].blast, cells_[b_].blast);
  std::swap(cells_[a_].reach, cells_[b_].reach);
  std::swap(cells_[a_].id, cells_[b_].id);
  std::swap(match_[a_], match_[b_]);
  std::swap(cells_[a_].plain, cells_[b_].plain);
  std::swap(colours_[a_], colours_[b_]);
  std::swap(flags_[a_], flags_[b_]);
  auto bit = [this](size_t cell) { return (blasts_[cell / 64] >> (cell % 64)) & 1u; };
  if (chains_ && bit(a_) != bit(b_)) {
    blasts_[a_ / 64] ^= uint64_t{1} << (a_ % 64);
    blasts_[b_ / 64] ^= uint64_t{1} << (b_ % 64);
  }
  exchanged_ = !exchanged_;
  exchange_ = exchanged_ ? Chip::Exchange{cells_[a_].slot, cells_[b_].slot} : Chip::Exchange{};
  serial_++;
  shown_ = nullptr;
}

MoveGrid::Scans MoveGrid::WideScans(size_t i) const {
  if (colours_[i] == 0) {
    // No chip, or a colour id the bits do not hold: only a colour of its own would tell.
    const Chip* chip = cells_[i].chip;
    return chip && chip->id >= 0 ? Scans{true, true} : Scans{};
  }
  // A universal chip plays every colour, so it is always scanned; so is every chip when colours do not tell.
  return {true, true};
}

MoveGrid::PairLook MoveGrid::LookByScans(size_t a, size_t b, PairLook look, bool byColour) {
  // Only the colours are exchanged to tell.
  const bool exchanged = look.Exchanged();
  if (exchanged) std::swap(colours_[a], colours_[b]);
  const Scans first = ScansAt(a, byColour), second = ScansAt(b, byColour);
  if (exchanged) std::swap(colours_[a], colours_[b]);
  if (first.line) look.bits |= PairLook::firstLine;
  if (first.square) look.bits |= PairLook::firstSquare;
  if (second.line) look.bits |= PairLook::secondLine;
  if (second.square) look.bits |= PairLook::secondSquare;
  return look;
}

namespace {
// The board whose cell i holds what `bits` holds at cell i + d.
std::array<uint64_t, 4> Shifted(const std::array<uint64_t, 4>& bits, long d) {
  std::array<uint64_t, 4> out{};
  const size_t n = bits.size();
  if (d >= 0) {
    const size_t words = static_cast<size_t>(d) / 64, k = static_cast<size_t>(d) % 64;
    for (size_t w = 0; w + words < n; w++) {
      out[w] = bits[w + words] >> k;
      if (k && w + words + 1 < n) out[w] |= bits[w + words + 1] << (64 - k);
    }
  } else {
    const size_t words = static_cast<size_t>(-d) / 64, k = static_cast<size_t>(-d) % 64;
    for (size_t w = words; w < n; w++) {
      out[w] = bits[w - words] << k;
      if (k && w > words) out[w] |= bits[w - words - 1] >> (64 - k);
    }
  }
  return out;
}
}  // namespace

void MoveGrid::PrepareLooks(bool byColour) {
  looked_ = 0;
  candidates_ = false;
  // Scans that do not go by colour, or a board too large for the bit boards, are looked at by the scans.
  if (!byColour || cells_.size() > bitWords * 64) return;
  // Per colour the cells of a chip of that colour alone; those of universal chips, of colours the bits do
  // not hold or of no chip, are looked at by the scans.
  std::array<Bits, colourBits> only{};
  Bits special{};
  uint16_t single = 0;
  widened_.clear();
  for (size_t i : order_) {
    const uint16_t c = colours_[i];
    if (flags_[i] & MoveGrid::special) Set(special, i);
    if (c && !(c & (c - 1))) {
      single |= c;
      Set(only[static_cast<size_t>(std::countr_zero(c))], i);
    } else if (c) {
      widened_.push_back(i);
    }
  }
  if (!single) return;
  if (looks_.size() < colourBits) looks_.resize(colourBits);
  const long sx = static_cast<long>(stride_);
  Bits anySingle{}, across{}, acrossBack{}, up{}, upBack{}, same{}, sameUp{};
  for (size_t colour = 0; colour < colourBits; colour++) {
    const uint16_t own = static_cast<uint16_t>(1u << colour);
    if (!(single & own)) continue;
    Bits joins = only[colour];
    for (size_t i : widened_)
      if (colours_[i] & own) Set(joins, i);
    const Bits r = Shifted(joins, sx), l = Shifted(joins, -sx), t = Shifted(joins, 1), b = Shifted(joins, -1);
    const Bits r2 = Shifted(joins, 2 * sx), l2 = Shifted(joins, -2 * sx), t2 = Shifted(joins, 2),
               b2 = Shifted(joins, -2);
    const Bits rt = Shifted(joins, sx + 1), rb = Shifted(joins, sx - 1), lt = Shifted(joins, 1 - sx),
               lb = Shifted(joins, -sx - 1);
    // Where the neighbour on each side holds a chip of this colour alone: the colour an exchange brings.
    const Bits fromRight = Shifted(only[colour], sx), fromLeft = Shifted(only[colour], -sx),
               fromTop = Shifted(only[colour], 1), fromBottom = Shifted(only[colour], -1);
    std::array<Bits, 8>& looks = looks_[colour];
    for (size_t w = 0; w < bitWords; w++) {
      const uint64_t horizontalL = l[w] & l2[w], horizontalR = r[w] & r2[w];
      const uint64_t vertical = (t[w] & (b[w] | t2[w])) | (b[w] & b2[w]);
      const uint64_t horizontal = (r[w] & (l[w] | r2[w])) | horizontalL;
      const uint64_t verticalB = b[w] & b2[w], verticalT = t[w] & t2[w];
      // Partner on the right, left, top, bottom: line, then square.
      looks[0][w] = horizontalL | vertical;
      looks[1][w] = l[w] & ((t[w] & lt[w]) | (b[w] & lb[w]));
      looks[2][w] = horizontalR | vertical;
      looks[3][w] = r[w] & ((t[w] & rt[w]) | (b[w] & rb[w]));
      looks[4][w] = horizontal | verticalB;
      looks[5][w] = (r[w] & b[w] & rb[w]) | (l[w] & b[w] & lb[w]);
      looks[6][w] = horizontal | verticalT;
      looks[7][w] = (r[w] & t[w] & rt[w]) | (l[w] & t[w] & lt[w]);
      // Pairs by their first cell, the second right of or above it, that find something with this colour
      // brought to either cell; the second cell's are moved to the first below.
      across[w] |= (looks[0][w] | looks[1][w]) & fromRight[w];
      acrossBack[w] |= (looks[2][w] | looks[3][w]) & fromLeft[w];
      up[w] |= (looks[4][w] | looks[5][w]) & fromTop[w];
      upBack[w] |= (looks[6][w] | looks[7][w]) & fromBottom[w];
      // A pair of one colour exchanges nothing the bit boards know of.
      same[w] |= only[colour][w] & fromRight[w];
      sameUp[w] |= only[colour][w] & fromTop[w];
      anySingle[w] |= only[colour][w];
    }
  }
  looked_ = single;
  // Every cell of the board that is not a chip of one colour alone: a pair with it is looked at in full.
  Bits looked{};
  const size_t columns = width_ - 2 * pad, rows = stride_ - 2 * pad;
  for (size_t x = 0; x < columns; x++)
    for (size_t y = 0; y < rows; y++) Set(looked, Padded(static_cast<int>(x), static_cast<int>(y)));
  const Bits acrossFrom = Shifted(acrossBack, sx), upFrom = Shifted(upBack, 1);
  const Bits specialRight = Shifted(special, sx), specialTop = Shifted(special, 1);
  Bits full{};
  for (size_t w = 0; w < bitWords; w++) full[w] = looked[w] & ~anySingle[w];
  const Bits fullRight = Shifted(full, sx), fullTop = Shifted(full, 1);
  for (size_t w = 0; w < bitWords; w++) {
    candidates_across_[w] = across[w] | acrossFrom[w] | (special[w] & specialRight[w]) | full[w] | fullRight[w] | same[w];
    candidates_up_[w] = up[w] | upFrom[w] | (special[w] & specialTop[w]) | full[w] | fullTop[w] | sameUp[w];
  }
  candidates_ = true;
}

Chip* MoveGrid::Origin(int x, int y) const {
  const size_t i = Padded(x, y);
  const Cell& c = cells_[i];
  return c.slot && c.holder && match_[i] >= 0 ? c.chip : nullptr;
}

long MoveGrid::CellOfElsewhere(const Chip& chip) const {
  if (exchanged_ && &chip == cells_[a_].chip) return static_cast<long>(a_);
  if (exchanged_ && &chip == cells_[b_].chip) return static_cast<long>(b_);
  SlotForChip* holder = chip.parentSlot.Get();
  if (!holder || !holder->slot) return -1;
  const Slot& slot = *holder->slot;
  if (!Inside(slot.x, slot.y)) return -1;
  const size_t i = Padded(slot.x, slot.y);
  return cells_[i].slot == &slot && cells_[i].chip == &chip ? static_cast<long>(i) : -1;
}

void MoveGrid::Saw(size_t cell) const {
  if (recording_) Set(recording_->seen, cell);
}

Chip* MoveGrid::ChipAt(int x, int y) const {
  if (!Inside(x, y)) return nullptr;
  const size_t i = Padded(x, y);
  Saw(i);
  Show(i);
  return cells_[i].chip;
}

void MoveGrid::Show(size_t cell) const {
  if (!cells_[cell].chip) return;
  shown_ = cells_[cell].chip;
  shownCell_ = cell;
}

Slot* MoveGrid::SlotOf(const Chip& chip) const {
  const long at = CellOf(chip);
  if (at >= 0) {
    Saw(static_cast<size_t>(at));
    return cells_[static_cast<size_t>(at)].slot;
  }
  // Off the grid, where the holders have it.
  if (recording_) recording_->lost = true;
  SlotForChip* holder = chip.parentSlot.Get();
  return holder ? holder->slot : nullptr;
}

void MoveGrid::Visit(Scope scope, int index, Visitor visit) const {
  auto yield = [this, &visit](size_t i) {
    Show(i);
    if (Chip* chip = cells_[i].chip) visit.call(visit.f, *cells_[i].slot, *chip);
  };
  auto each = [this, &yield](const std::vector<size_t>& list) {
    for (size_t i : list) {
      yield(i);
      if (recording_ && recording_->whole) return;
    }
  };
  const bool inRange = index >= 0 && index < 64;
  switch (scope) {
    case Scope::Board:
      if (recording_) recording_->board = true;
      each(order_);
      return;
    case Scope::Row:
      if (!inRange || static_cast<size_t>(index) >= rows_.size()) return;
      if (recording_) recording_->rows |= uint64_t{1} << index;
      each(rows_[static_cast<size_t>(index)]);
      return;
    case Scope::Column:
      if (!inRange || static_cast<size_t>(index) >= columns_.size()) return;
      if (recording_) recording_->columns |= uint64_t{1} << index;
      each(columns_[static_cast<size_t>(index)]);
      return;
    case Scope::Colour:
      break;
  }
  auto ofColour = [this, index](size_t i) { return cells_[i].chip && cells_[i].chip->id == index; };
  if (index < 0 || static_cast<size_t>(index) >= colourBits) {
    if (recording_) recording_->board = true;
    for (size_t i : order_)
      if (ofColour(i)) yield(i);
    return;
  }
  if (recording_) recording_->colours |= 1u << index;
  // The chips of the colour as loaded, the pair's cells put where the registry has them: either may
  // hold another chip now, or its chip be tried as another colour.
  size_t pair[2] = {a_, b_};
  if (rank_[pair[1]] < rank_[pair[0]]) std::swap(pair[0], pair[1]);
  size_t next = 0;  // the pair's cells passed so far
  auto passPair = [&](size_t before) {
    for (; next < 2 && rank_[pair[next]] < before; next++)
      if (ofColour(pair[next])) yield(pair[next]);
  };
  for (size_t i : byColour_[static_cast<size_t>(index)]) {
    passPair(rank_[i]);
    if (i == a_ || i == b_) continue;
    if (ofColour(i)) yield(i);
  }
  passPair(noRank);
}

int MoveGrid::CellWorth(Slot* slot) const {
  if (!slot || !Inside(slot->x, slot->y)) return Chip::CellWorth(slot);
  const size_t i = Padded(slot->x, slot->y);
  return cells_[i].slot == slot ? CellWorthAt(i) : Chip::CellWorth(slot);
}

int MoveGrid::CellWorthAt(size_t cell) const {
  int& known = cellWorth_[cell];
  if (known == unknown) {
    // The straight neighbours by position, as the holders count them.
    const int blocked = blocked_[cell + stride_] + blocked_[cell - stride_] + blocked_[cell + 1] + blocked_[cell - 1];
    known = Chip::CellWorth(cells_[cell].slot, blocked);
  }
  return known;
}
