// The move search's colour grid and the values it reuses between swaps.
#include "session/MoveGrid.h"

#include <string>
#include <utility>

#include "board/BlastArea.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "session/SessionAssistant.h"

namespace {
const std::string simpleChip = "SimpleChip";
}  // namespace

bool MoveGrid::Load(int w, int h, bool restingBoard) {
  stride_ = static_cast<size_t>(h) + 2 * pad;
  const size_t count = (static_cast<size_t>(w) + 2 * pad) * stride_;
  words_ = (count + 63) / 64;
  cells_.assign(count, Cell{});
  ids_.assign(count, -1);
  blastValue_.assign(count, unknown);
  blastReach_.assign(count, unknown);
  reach_.clear();
  exchanged_ = false;
  exchange_ = {};
  needsHolders_ = false;
  bool complete = true;
  for (const auto& [key, slot] : Slot::all) {
    if (slot->x < 0 || slot->y < 0 || slot->x >= w || slot->y >= h) {
      complete = false;
      continue;
    }
    const size_t i = Padded(slot->x, slot->y);
    Cell& cell = cells_[i];
    cell.slot = slot;
    cell.holder = slot->slotForChip;
    cell.chip = slot->GetChip();
    if (!cell.chip) continue;
    cell.plain = cell.chip->chipType == simpleChip;
    ids_[i] = cell.chip->id;
    const bool matchable = restingBoard ? cell.chip->id >= 0 && !cell.chip->destroying : cell.chip->IsMatcheble();
    if (matchable) cell.match = cell.chip->id;
  }
  return complete;
}

void MoveGrid::Pair(int x, int y, int x2, int y2) {
  a_ = Padded(x, y);
  b_ = Padded(x2, y2);
  exchanged_ = false;
  exchange_ = {};
}

void MoveGrid::Exchange() {
  std::swap(cells_[a_].chip, cells_[b_].chip);
  std::swap(cells_[a_].match, cells_[b_].match);
  std::swap(cells_[a_].plain, cells_[b_].plain);
  std::swap(ids_[a_], ids_[b_]);
  exchanged_ = !exchanged_;
  exchange_ = exchanged_ ? Chip::Exchange{cells_[a_].slot, cells_[b_].slot} : Chip::Exchange{};
}

std::pair<MoveGrid::Scans, MoveGrid::Scans> MoveGrid::ScansOfPair(bool exchanged, bool byColour) {
  // Only the colours are exchanged to tell: most pairs end here.
  if (exchanged) std::swap(ids_[a_], ids_[b_]);
  std::pair<Scans, Scans> scans{ScansAt(a_, byColour), ScansAt(b_, byColour)};
  if (exchanged) std::swap(ids_[a_], ids_[b_]);
  return scans;
}

MoveGrid::Scans MoveGrid::ScansAt(size_t i, bool byColour) const {
  const size_t sx = stride_;
  const int id = ids_[i];
  if (id < 0) return {};
  // A universal chip plays every colour, so it is always scanned.
  if (!byColour || id == Chip::universalColor) return {true, true};
  // A line needs two chips that join this one on one axis, a square one of the four squares around it.
  auto joins = [this, id](size_t at) { return ids_[at] == id || ids_[at] == Chip::universalColor; };
  const bool r = joins(i + sx), l = joins(i - sx), t = joins(i + 1), b = joins(i - 1);
  Scans s;
  s.line = (r && (l || joins(i + 2 * sx))) || (l && joins(i - 2 * sx)) || (t && (b || joins(i + 2))) ||
           (b && joins(i - 2));
  s.square = (r && t && joins(i + sx + 1)) || (r && b && joins(i + sx - 1)) || (l && t && joins(i - sx + 1)) ||
             (l && b && joins(i - sx - 1));
  return s;
}

Chip* MoveGrid::Origin(int x, int y) const {
  const Cell& c = cells_[Padded(x, y)];
  return c.slot && c.holder && c.match >= 0 ? c.chip : nullptr;
}

long MoveGrid::CellOf(const Chip& chip) const {
  if (exchanged_ && &chip == cells_[a_].chip) return static_cast<long>(a_);
  if (exchanged_ && &chip == cells_[b_].chip) return static_cast<long>(b_);
  return HeldCellOf(chip);
}

long MoveGrid::HeldCellOf(const Chip& chip) const {
  SlotForChip* holder = chip.parentSlot.Get();
  if (!holder || !holder->slot) return -1;
  const Slot& slot = *holder->slot;
  const size_t i = Padded(slot.x, slot.y);
  return i < cells_.size() && cells_[i].slot == &slot ? static_cast<long>(i) : -1;
}

bool MoveGrid::Reaches(size_t entry, size_t cell) const {
  return (reach_[entry + cell / 64] >> (cell % 64)) & 1u;
}

bool MoveGrid::TryingColour() const {
  for (size_t cell : {a_, b_})
    if (const Chip* c = cells_[cell].chip; c && c->id != ids_[cell]) return true;
  return false;
}

int MoveGrid::KnownBlastValue(size_t cell) const {
  const long entry = blastReach_[cell];
  if (entry == unknown || entry == readsAll || Reaches(static_cast<size_t>(entry), a_) ||
      Reaches(static_cast<size_t>(entry), b_))
    return -1;
  return blastValue_[cell];
}

// Worked out on the board as it stands, once per cell and search; a pair it could see sends the search to
// the holders.
int MoveGrid::BlastValue(Chip& chip, size_t cell) const {
  if (blastReach_[cell] == unknown && !TryingColour()) {
    blastValue_[cell] = chip.GetPotencial(danger_);
    const LevelProfile* level = LevelProfile::main.get();
    // A sugar drop's worth reads the cells upstream of every chip taken: any swap may change it.
    long entry = level && level->target == FieldTarget::SugarDrop ? readsAll : static_cast<long>(reach_.size());
    if (entry != readsAll) reach_.resize(reach_.size() + words_, 0);
    for (Chip* d : danger_) {
      if (entry == readsAll) break;
      BlastArea* blast = d->DangerReach() == Chip::Reach::Blast ? d->GetComponent<BlastArea>() : nullptr;
      // Where the holders have it: the value was worked out on the board as it stands.
      const long at = HeldCellOf(*d);
      if (at < 0 || (blast && blast->ReadsWholeBoard())) {
        reach_.resize(static_cast<size_t>(entry));
        entry = readsAll;
        break;
      }
      const size_t k = static_cast<size_t>(at);
      reach_[static_cast<size_t>(entry) + k / 64] |= uint64_t{1} << (k % 64);
    }
    blastReach_[cell] = entry;
  }
  const int known = KnownBlastValue(cell);
  if (known < 0) needsHolders_ = true;
  return known < 0 ? 0 : known;
}

int MoveGrid::Value(Chip& chip) const {
  const long at = CellOf(chip);
  switch (chip.DangerReach()) {
    case Chip::Reach::Nothing:
      return 1;
    case Chip::Reach::Itself: {
      if (at < 0) return chip.GetPotencial();
      const size_t cell = static_cast<size_t>(at);
      return chip.SelfWorth(cells_[cell].slot, Chip::CellWorth(cells_[cell].slot), exchange_);
    }
    case Chip::Reach::Blast:
      break;
  }
  // A blast piece of the pair may reach other cells, or be tried as a colour.
  if (at < 0 || static_cast<size_t>(at) == a_ || static_cast<size_t>(at) == b_) {
    needsHolders_ = true;
    return 0;
  }
  return BlastValue(chip, static_cast<size_t>(at));
}

int MoveGrid::ValueInHolders(Chip& chip) const {
  if (chip.DangerReach() != Chip::Reach::Blast || &chip == cells_[a_].chip || &chip == cells_[b_].chip)
    return chip.GetPotencial();
  const long at = CellOf(chip);
  const int known = at < 0 ? -1 : KnownBlastValue(static_cast<size_t>(at));
  return known < 0 ? chip.GetPotencial() : known;
}
