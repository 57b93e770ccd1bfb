// Registering the combinations and starting one in a holder.
#include "pieces/BombMixEffect.h"

#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { BombMixEffect::data.clear(); });
const MessageName destroyChipFunction("DestroyChipFunction");
constexpr int offBoard = -1000;  // further from the board than any effect reaches

// The combinations and their effect templates, in registration order.
const std::vector<std::pair<BombPair, std::string>> combinations = {
    {{"CrossBomb", "CrossBomb"}, "CrossCrossMixEffect"},
    {{"SimpleBomb", "SimpleBomb"}, "SimpleSimpleMixEffect"},
    {{"ColorBomb", "ColorBomb"}, "ColorColorMixEffect"},
    {{"CrossBomb", "SimpleBomb"}, "SimpleCrossMixEffect"},
    {{"CrossBomb", "ColorBomb"}, "CrossColorMixEffect"},
    {{"SimpleBomb", "ColorBomb"}, "SimpleColorMixEffect"},
};
}  // namespace

void BombMixEffect::Initialize() {
  for (const auto& [pair, effect] : combinations) data.emplace(pair, effect);
}

void BombMixEffect::Mix(const BombPair& pair, SlotForChip* slot) {
  auto entry = data.find(pair);
  if (entry == data.end() || !slot || !ContentAssistant::main) return;
  GameObject* go = ContentAssistant::main->GetItem(entry->second, slot->transform().position());
  Chip* chip = go ? go->GetComponent<Chip>() : nullptr;
  if (!chip) {
    if (go) GameObject::Destroy(go);
    return;
  }
  // The effect stays where it was put and never holds up the board as a falling chip would.
  chip->can_move = false;
  chip->SetGravity(false);
  slot->SetChip(chip);
}

Chip* BombMixEffect::GetChip() {
  if (!chip) chip = GetComponent<Chip>();
  return chip;
}

void BombMixEffect::DestroyChipFunction() {
  if (destroingLock) return;
  if (Chip* c = GetChip()) c->ParentRemove();
  GameObject::Destroy(gameObject());
}

void BombMixEffect::Awake() {
  chip = nullptr;  // a clone looks up its own
  OnMessage(destroyChipFunction, &BombMixEffect::DestroyChipFunction);
}

void BombMixEffect::Start() {
  if (GetChip()) StartRoutine(MixEffect());
}

void BombMixEffect::OnDisable() { LowerMatching(); }

bool BombMixEffect::Quiet() const { return SessionAssistant::main && SessionAssistant::main->CanIMatch(); }

Routine BombMixEffect::Opening() {
  co_await NextFrame{};
  Chip* c = GetChip();
  while (!c->parentSlot) co_await NextFrame{};
  transform().SetPosition(c->parentSlot->transform().position());
  while (!Quiet()) co_await NextFrame{};
}

void BombMixEffect::Closing() {
  destroingLock = false;
  DestroyChipFunction();
}

Slot* BombMixEffect::GetSlot() {
  SlotForChip* holder = GetChip() ? chip->parentSlot.Get() : nullptr;
  return holder ? holder->slot : nullptr;
}

void BombMixEffect::GetCell(int& x, int& y) {
  Slot* slot = GetSlot();
  x = slot ? slot->x : offBoard;
  y = slot ? slot->y : offBoard;
}

void BombMixEffect::RaiseMatching() {
  SessionAssistant* session = SessionAssistant::main;
  if (raised_ || !session) return;
  raised_ = true;
  raisedEpoch_ = session->gravityEpoch();
  session->matching++;
}

void BombMixEffect::LowerMatching() {
  if (!raised_) return;
  raised_ = false;
  // A session reset zeroes the count; what was raised before it is not taken off after it.
  SessionAssistant* session = SessionAssistant::main;
  if (session && raisedEpoch_ == session->gravityEpoch()) session->matching--;
}

void BombMixEffect::EventCounter() {
  if (SessionAssistant::main) SessionAssistant::main->EventCounter();
}
