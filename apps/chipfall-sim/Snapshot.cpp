// Reading the game's state into snapshot JSON.
#include "Snapshot.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "board/BlockInterface.h"
#include "board/Chip.h"
#include "board/Field.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "boosters/SUBoosterButton.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "session/SessionAssistant.h"
#include "ui/UIAssistant.h"

namespace {
using json = nlohmann::json;

// Turns the live game state into JSON, one function per section, without stepping the game. A
// missing session, profile or page gives null, while the cell, move, count and store sections come
// out as empty containers when there is nothing to list. Components are named by their dynamic
// type, so a block held through its interface reports its concrete class; if demangling fails, the
// raw type name is used. The demangled text is allocated with malloc, hence the std::free deleter.
std::string KindName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : mangled;
}

// Walks the object and its children depth first, adding one per component to a shared tally. An
// object with two components and one child with a single component adds three. Activity is not
// checked, so inactive objects count too.
void CountTree(const GameObject* go, std::map<std::string, int>& counts) {
  for (const auto& c : go->components()) ++counts[KindName(*c)];
  for (int i = 0; i < go->transform.childCount(); ++i) CountTree(go->transform.GetChild(i)->gameObject(), counts);
}
}  // namespace

json BagJson() { return SUBoosterButton::bag; }

json SessionJson() {
  const SessionAssistant* s = SessionAssistant::main;
  // Null keeps "no session" distinct from a session whose values are all zero.
  if (!s) return nullptr;
  return {
      {"isPlaying", s->isPlaying},
      {"score", s->score},
      {"movesCount", s->movesCount},
      {"timeLeft", s->timeLeft},
      {"eventCount", s->eventCount},
      {"swapEvent", s->swapEvent},
      {"lastMovementId", s->lastMovementId},
      {"animate", s->animate},
      {"matching", s->matching},
      {"gravity", s->gravity},
      {"stars", s->stars},
      {"reachedTheTarget", s->reachedTheTarget},
      {"outOfLimit", s->outOfLimit},
      {"targetSugarDropsCount", s->targetSugarDropsCount},
      {"creatingSugarDropsCount", s->creatingSugarDropsCount},
      {"countOfEachTargetCount", s->countOfEachTargetCount},
      {"colorMask", s->colorMask},
      {"blockCountTotal", s->blockCountTotal},
      {"jellyCountTotal", s->jellyCountTotal},
      {"targetRoutineIsOver", s->targetRoutineIsOver},
      {"limitationRoutineIsOver", s->limitationRoutineIsOver},
      {"wait", s->wait},
      {"firstChipGeneration", s->firstChipGeneration},
  };
}

json CellsJson() {
  std::vector<const Slot*> slots;
  // Slot::all can hold null entries, which must be dropped before the sort reads x and y.
  for (const auto& [key, slot] : Slot::all)
    if (slot) slots.push_back(slot);
  // Sorting by position makes the output independent of the map's key order: (1,2) comes before
  // (2,0).
  std::sort(slots.begin(), slots.end(), [](const Slot* a, const Slot* b) { return a->x != b->x ? a->x < b->x : a->y < b->y; });
  json cells = json::array();
  for (const Slot* slot : slots) {
    // Every key is set up front, so all cells have the same shape and an empty one shows null or 0
    // instead of lacking keys.
    json cell = {{"x", slot->x}, {"y", slot->y}, {"chip", nullptr}, {"id", nullptr}, {"powerId", nullptr},
                 {"block", nullptr}, {"blockLevel", 0}, {"jelly", 0}};
    const SlotForChip* holder = slot->GetComponent<SlotForChip>();
    // Either link may be absent: a slot without a chip holder, or a holder without a chip. Both
    // leave the chip keys null.
    if (const Chip* chip = holder ? holder->chip.Get() : nullptr) {
      cell["chip"] = chip->chipType;
      cell["id"] = chip->id;
      cell["powerId"] = chip->powerId;
    }
    const Field* field = Slot::field;
    if (const BlockInterface* block = slot->GetBlock()) {
      cell["block"] = KindName(*block);
      // The board keeps a block's remaining level in its grid; other blockers have none.
      if (field && field->GetSlot(slot->x, slot->y)) cell["blockLevel"] = field->blocks[slot->x][slot->y];
    }
    // The grid is indexed only once the field has returned a slot for these coordinates; otherwise
    // the level stays 0 even though the slot has jelly.
    if (slot->GetJelly() && field && field->GetSlot(slot->x, slot->y)) cell["jelly"] = field->jellies[slot->x][slot->y];
    cells.push_back(cell);
  }
  return cells;
}

json CountsJson() {
  std::map<std::string, int> counts;
  // Without a folder the empty map still becomes an empty JSON object, not null.
  if (const GameObject* folder = Slot::folder.Get()) CountTree(folder, counts);
  return counts;
}

json StoreJson() {
  // Starts as an object because a default json value is null, which is what an empty store would
  // otherwise report.
  json store = json::object();
  for (const StoreEntry& e : KeyValueStore::Entries()) {
    if (e.kind == StoreValueKind::Integer)
      store[e.key] = e.integer;
    else
      store[e.key] = e.text;
  }
  return store;
}

json LivesJson() { return {{"count", LiveSystemAssistant::lives()}, {"timer", LiveSystemAssistant::TimerText()}}; }

json InventoryJson() {
  const ProfileAssistant* profiles = ProfileAssistant::main;
  const UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  if (!profile) return nullptr;
  json items = json::object();
  // These ids are written first so that each appears even when not held. The inventory pass then
  // overwrites the ones it holds and adds others: with only spoon at 2, spoon ends as 2 and the
  // rest keep what Item returned.
  for (std::string_view id : {ItemId::live, ItemId::seed, ItemId::spoon, ItemId::finger, ItemId::shaker, ItemId::hand,
                              ItemId::bombs, ItemId::rainbow, ItemId::ladybird, ItemId::move, ItemId::time})
    items[std::string(id)] = profile->Item(id);
  for (const auto& [id, count] : profile->inventory) items[id] = count;
  return items;
}

json PageJson() {
  const UIAssistant* ui = UIAssistant::main;
  // An empty page name means that no page is up yet, so it is reported as null too.
  if (!ui || ui->GetCurrentPage().empty()) return nullptr;
  return ui->GetCurrentPage();
}

json MovesJson() {
  json moves = json::array();
  SessionAssistant* s = SessionAssistant::main;
  // The move search runs only with both a session and a field; otherwise the result stays an empty
  // array.
  if (!s || !Slot::field) return moves;
  for (const SessionAssistant::Move& m : s->FindMoves())
    moves.push_back({{"from", {m.fromX, m.fromY}}, {"to", {m.toX, m.toY}}, {"potencial", m.potencial}});
  return moves;
}
