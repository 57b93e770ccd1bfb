// Weed's hit and removal, and its growth onto the slots beside it.
#include "pieces/Weed.h"

#include <algorithm>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotGravity.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view jellyDestroy = "JellyDestroy";

void ClearStatics() {
  Weed::all.clear();
  Weed::seed = 0;
  Weed::lastWeedCrush = 0;
}
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);

bool MayGrowInto(const Slot* slot) {
  if (!slot || slot->GetBlock()) return false;
  const Chip* chip = slot->GetChip();
  return !chip || chip->chipType != "SugarChip";
}
}  // namespace

void Weed::Start() {
  if (!anim) anim = GetComponent<Animation>();
}

void Weed::Initialize() {
  if (slot) slot->gravity = false;
  RecordEvent();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Weed::BlockCrush(bool force) {
  if (destroying || !CountHit(force)) return;
  if (SessionAssistant::main) lastWeedCrush = SessionAssistant::main->swapEvent;
  if (slot) slot->SetScore(1);
  destroying = true;
  // An inactive object runs no routine, so it would never go.
  if (gameObject()->activeInHierarchy())
    StartRoutine(DestroyRoutine());
  else
    Remove();
}

void Weed::OnDestroy() {
  BlockInterface::OnDestroy();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Routine Weed::DestroyRoutine() {
  destroying = true;
  if (ContentAssistant::main && !crush_effect.empty())
    ContentAssistant::main->GetItem(crush_effect, transform().position());
  AudioAssistant::Shot("WeedCrush");
  if (!anim) anim = GetComponent<Animation>();
  if (anim) anim->Play(jellyDestroy);
  // The weed holds its slot, and still spreads, until it has withered away.
  while (anim && anim->IsPlaying(jellyDestroy)) co_await NextFrame{};
  Remove();
}

void Weed::Remove() {
  FreeSlot();
  GameObject::Destroy(gameObject());
}

void Weed::Grow() {
  // A slot beside several weeds is listed once for each, so it is likelier to be taken.
  std::vector<Slot*> candidates;
  for (const Weed* weed : all) {
    if (!weed->slot) continue;
    for (Side side : Utils::straightSides)
      if (Slot* near = (*weed->slot)[side]; MayGrowInto(near)) candidates.push_back(near);
  }
  bool grown = false;
  while (seed >= 1 && !candidates.empty() && ContentAssistant::main) {
    size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
    Slot* slot = candidates[pick];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    // Covered earlier in this call through another of its entries.
    if (slot->GetBlock()) continue;
    GameObject* go = ContentAssistant::main->GetItem("Weed", slot->transform().position());
    Weed* weed = go ? go->GetComponent<Weed>() : nullptr;
    if (!weed) {
      if (go) GameObject::Destroy(go);
      break;
    }
    if (Chip* chip = slot->GetChip()) chip->HideChip(false);
    go->SetName("New_Weed");
    go->transform.SetParent(&slot->transform(), true);
    slot->SetBlock(weed);
    weed->slot = slot;
    AudioAssistant::Shot("WeedCreate");
    weed->Initialize();
    seed--;
    grown = true;
  }
  // A slot under new weed is fed from above no longer, so it must be open to chips sliding in.
  if (grown) SlotGravity::Reshading();
}
