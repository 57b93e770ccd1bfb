// The colour combinations' spread of power-ups.
#include "pieces/ColorMixEffect.h"

#include <array>
#include <vector>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "pieces/Lightning.h"
#include "pieces/SimpleChip.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr int boltBends = 3;
constexpr size_t colours = Chip::chipTypes.size();

// One holder of a plain chip of each colour present, picked at random, in colour id order.
std::vector<Ref<SlotForChip>> Targets() {
  std::array<std::vector<SlotForChip*>, colours> byColour;
  for (SimpleChip* plain : Scene::FindObjectsOfType<SimpleChip>()) {
    Chip* c = plain->chip;
    if (!c || c->destroying || !c->parentSlot || c->id < 0 || c->id >= static_cast<int>(colours)) continue;
    byColour[static_cast<size_t>(c->id)].push_back(c->parentSlot.Get());
  }
  std::vector<Ref<SlotForChip>> targets;
  for (const auto& holders : byColour)
    if (!holders.empty()) targets.push_back(holders[static_cast<size_t>(Random::Range(0, static_cast<int>(holders.size())))]);
  return targets;
}
}  // namespace

bool ColorMixEffect::Quiet() const { return SessionAssistant::main && SessionAssistant::main->CanIWait(); }

Routine ColorMixEffect::MixEffect() {
  co_await Opening();
  RaiseMatching();
  EventCounter();
  AudioAssistant::Shot("ColorBombCrush");
  EventCounter();
  int sx, sy;
  GetCell(sx, sy);

  const std::vector<Ref<SlotForChip>> targets = Targets();
  for (size_t i = 0; i < targets.size(); i++) {
    SlotForChip* holder = targets[i].Get();
    if (holder && holder->slot && FieldAssistant::main)
      if (Chip* made = FieldAssistant::main->AddPowerup(holder->slot->x, holder->slot->y, targetBomb)) {
        holder->SetChip(made);
        // The bolt's colour follows the target's place in the list, not the target's colour.
        Lightning::CreateLightning(boltBends, &transform(), &made->transform(), Chip::colors[i % colours]);
      }
    co_await WaitForSeconds{0.1f};
  }
  co_await WaitForSeconds{0.3f};

  // A new event, so the power-ups just made pass their birth guard.
  EventCounter();
  for (const Ref<SlotForChip>& target : targets) {
    if (SlotForChip* holder = target.Get())
      if (Chip* c = holder->GetChip()) c->DestroyChip();
    co_await WaitForSeconds{0.2f};
  }
  co_await WaitForSeconds{0.4f};

  LowerMatching();
  if (FieldAssistant* field = FieldAssistant::main) {
    field->BlockCrush(sx, sy, false, false);
    field->JellyCrush(sx, sy);
  }
  Closing();
}
