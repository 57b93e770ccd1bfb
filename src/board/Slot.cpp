// Slot registry, linking of neighbours, walls, and putting chips into slots.
#include "board/Slot.h"

#include <cstdio>

#include "board/Chip.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"
#include "ui/ScoreBubble.h"

namespace {
void ClearStatics() {
  Slot::all.Clear();
  Slot::folder = {};
  Slot::field = nullptr;
}
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);
}  // namespace

Slot::Registry::Registry() { grid_.fill(nullptr); }

void Slot::Registry::Add(const std::string& key, Slot* slot) {
  if (ContainsKey(key)) {
    Log::Write("Slot.all: key " + key + " is registered already");
    return;
  }
  index_.emplace(key, entries_.size());
  entries_.emplace_back(key, slot);
  if (int cell = GridCell(key); cell >= 0)
    grid_[static_cast<size_t>(cell)] = slot;
  else
    ++offGrid_;
}

int Slot::Registry::GridCell(const std::string& key) {
  if (int x, y; std::sscanf(key.c_str(), "%d_%d", &x, &y) == 2 && x >= 0 && y >= 0 && x < gridSide && y < gridSide &&
                Key(x, y) == key)
    return x + gridSide * y;
  return -1;
}

Slot* Slot::Registry::At(int x, int y) const {
  if (x >= 0 && y >= 0 && x < gridSide && y < gridSide) return grid_[static_cast<size_t>(x + gridSide * y)];
  // The scans walk off the board's edge all the time; building a key for that is wasted while the
  // grid holds every slot.
  return offGrid_ ? Get(Key(x, y)) : nullptr;
}

void Slot::Registry::Remove(const std::string& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return;
  size_t at = found->second;
  if (GridCell(key) < 0) --offGrid_;
  for (Slot*& cell : grid_)
    if (cell == entries_[at].second) cell = nullptr;
  index_.erase(found);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  for (size_t i = at; i < entries_.size(); i++) index_[entries_[i].first] = i;
}

Slot* Slot::Registry::Get(const std::string& key) const {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : entries_[found->second].second;
}

void Slot::Registry::Clear() {
  entries_.clear();
  index_.clear();
  offGrid_ = 0;
  grid_.fill(nullptr);
}

void Slot::Awake() {
  // A clone starts unlinked whatever its template carried.
  nearSlot = {};
  wallMask = {};
  linked_ = false;
  // Whichever of the pair wakes second completes the link, so the order they were added in does not matter.
  slotForChip = GetComponent<SlotForChip>();
  if (slotForChip) slotForChip->slot = this;
  slotGravity = GetComponent<SlotGravity>();
  slotTeleport = GetComponent<SlotTeleport>();
  slotGenerator = GetComponent<SlotGenerator>();
}

void Slot::OnDestroy() {
  // A removed board must not leave dangling entries behind until the next build clears the registry.
  if (all.Get(key()) == this) all.Remove(key());
}

Slot* Slot::GetSlot(int x, int y) { return all.At(x, y); }

void Slot::WakeAround() const {
  // By position, not by link: a wall cuts a link but not what a slide looks at.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (const Slot* s = dx || dy ? GetSlot(x + dx, y + dy) : this) {
        if (s->slotGravity) s->slotGravity->Wake();
        if (s->slotGenerator) s->slotGenerator->Wake();
      }
}

Slot* Slot::FindNearSlot(int x, int y, Side side) {
  GameObject* found = GameObject::Find("Slot_" + std::to_string(x + Utils::SideOffsetX(side)) + "x" +
                                       std::to_string(y + Utils::SideOffsetY(side)));
  return found ? found->GetComponent<Slot>() : nullptr;
}

void Slot::Initialize() {
  for (Slot* slot : Scene::FindObjectsOfType<Slot>())
    if (!all.ContainsKey(slot->key())) all.Add(slot->key(), slot);
  for (const auto& [key, slot] : all) {
    // Linking again would restore links that walls have cut.
    if (slot->linked_) {
      Log::Write("Slot.Initialize: slot " + key + " is linked already");
      continue;
    }
    slot->linked_ = true;
    for (Side side : Utils::allSides) slot->nearSlot[side] = FindNearSlot(slot->x, slot->y, side);
    slot->nearSlot[Side::Null] = nullptr;
    for (Side side : Utils::straightSides) slot->wallMask[side] = false;
  }
  // Walls come later, so the feeding side follows the board's shape, not the links the walls leave.
  for (const auto& [key, slot] : all) {
    if (slot->slotGravity) {
      Side g = slot->slotGravity->gravityDirection;
      Slot* fed = slot->nearSlot[g];
      // Of several slots feeding one, the last one wins.
      if (fed && fed->slotGravity) fed->slotGravity->fallingDirection = Utils::MirrorSide(g);
    }
    if (slot->slotTeleport) slot->slotTeleport->Initialize();
  }
}

void Slot::Cut(Side side) {
  if (Slot* other = nearSlot[side]) other->nearSlot[Utils::MirrorSide(side)] = nullptr;
  nearSlot[side] = nullptr;
}

void Slot::SetWall(Side side) {
  wallMask[side] = true;
  for (Side s : Utils::straightSides)
    if (wallMask[s]) Cut(s);
  // A diagonal goes only when this slot itself is walled on both of its sides.
  for (Side s : Utils::slantedSides)
    if (wallMask[Utils::SideHorizontal(s)] && wallMask[Utils::SideVertical(s)]) Cut(s);
}

void Slot::SetChip(Chip* c) {
  if (!slotForChip || !c) return;
  WriteField(&Field::chips, c->id);
  WriteField(&Field::powerUps, c->powerId);
  slotForChip->SetChip(c);
}

void Slot::CrushChip() {
  if (slotForChip) slotForChip->CrushChip();
}

void Slot::SetScore(float s) {
  if (!SessionAssistant::main) return;
  ScoreBubble::Bubbling(SessionAssistant::main->AddScore(s), &transform());
}

void Slot::WriteField(FieldGrid<int> Field::*grid, int value) const {
  if (!field || x < 0 || y < 0 || x >= field->width || y >= field->height) return;
  (field->*grid)[static_cast<size_t>(x)][static_cast<size_t>(y)] = value;
}
