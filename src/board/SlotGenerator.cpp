// Refilling a generator slot: a sugar drop when one is due, otherwise a plain chip or a stone.
#include "board/SlotGenerator.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "pieces/SugarChip.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float spawnDistance = 0.4f;  // new chips appear this far upstream of the slot and fall in
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { SlotGenerator::chipsMade = 0; });
}  // namespace

void SlotGenerator::Awake() {
  slot = GetComponent<Slot>();
  slotForChip = GetComponent<SlotForChip>();
  // Whichever of the slot and this wakes second completes the link.
  if (slot) slot->slotGenerator = this;
}

void SlotGenerator::Update() {
  SessionAssistant* session = SessionAssistant::main;
  FieldAssistant* factory = FieldAssistant::main;
  if (!session || !session->enabled() || !session->CanIGravity() || !slot || !slotForChip || !factory) return;
  if (slot->GetChip() || slot->GetBlock()) return SetUpdateIdle(true);
  float now = static_cast<float>(Time::time);
  if (now < lastTime + delay) return;
  lastTime = now;

  Side upstream = Utils::MirrorSide(slot->slotGravity ? slot->slotGravity->gravityDirection : Side::Bottom);
  Vector3 spawn = slot->transform().position() +
                  Vector3(static_cast<float>(Utils::SideOffsetX(upstream)),
                          static_cast<float>(Utils::SideOffsetY(upstream)), 0) * spawnDistance;
  if (SugarDropIsDue()) {
    session->creatingSugarDropsCount--;
    if (factory->GetSugarChip(slot->x, slot->y, spawn)) ++chipsMade;
    return;
  }
  float buttonPortion = LevelProfile::main ? LevelProfile::main->buttonPortion : 0.f;
  bool plain = Random::value() > buttonPortion;
  Chip* made = plain ? factory->GetNewSimpleChip(slot->x, slot->y, spawn) : factory->GetNewStone(slot->x, slot->y, spawn);
  if (made) ++chipsMade;
}

bool SlotGenerator::SugarDropIsDue() const {
  const LevelProfile* level = LevelProfile::main.get();
  const SessionAssistant* session = SessionAssistant::main;
  if (!level || level->target != FieldTarget::SugarDrop || session->creatingSugarDropsCount <= 0) return false;
  if (SugarChip::live_count == 0) return true;
  // The drops still to make are spread over the limit: the next one waits until enough of it is used up.
  // Without a target count there is no share to wait for, only the drop on the board.
  if (level->targetSugarDropsCount <= 0) return false;
  float threshold =
      static_cast<float>(session->creatingSugarDropsCount) * 0.6f / static_cast<float>(level->targetSugarDropsCount) +
      0.4f;
  return session->GetResource() <= threshold;
}
