// Registering the combinations and starting one in a holder.
#include "pieces/BombMixEffect.h"

#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { BombMixEffect::data.clear(); });

// The combinations in play and their effect templates, in registration order. A pair joins once its effect
// exists; until then a swap of those two pieces is an ordinary swap.
const std::vector<std::pair<BombPair, std::string>> combinations = {};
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
