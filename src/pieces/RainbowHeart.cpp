// The rainbow heart's destroy routine, its branches and its danger area.
#include "pieces/RainbowHeart.h"

#include <algorithm>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "pieces/Lightning.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view crushClip = "RainbowHeartCrush";
constexpr std::string_view destroyClip = "RainbowHeartDestroy";
constexpr float chipWeight = 0.3f;
constexpr int branchTries = 10;
constexpr int branchSteps = 10;

// Held weakly: a chip struck and gone cannot be mistaken for a new one made where it was.
bool Struck(const Chip* c, const std::vector<Ref<Chip>>& list) {
  return std::any_of(list.begin(), list.end(), [c](const Ref<Chip>& r) { return r == c; });
}

Color BoltColour(int id) {
  return id >= 0 && id < static_cast<int>(Chip::colors.size()) ? Chip::colors[static_cast<size_t>(id)] : Color::white();
}
}  // namespace

void RainbowHeart::Awake() {
  SpecialPiece::Awake();
  if (chip) chip->chipType = "RainbowHeart";
  AudioAssistant::Shot("RainbowHeartCreate");
}

void RainbowHeart::Reach(const BlastCells& cells, BlastSink& sink) {
  sink.Own(*chip);
  // Not followed into other pieces: the whole board is in already.
  auto take = [&sink](Slot&, Chip& c) {
    if (!c.destroying) sink.Take(c, false);
  };
  cells.ForEach(BlastCells::Scope::Board, 0, take);
}

Routine RainbowHeart::DestroyChipRoutine() {
  if (BirthGuard()) co_return;
  if (anim) anim->Play(crushClip);
  // Waiting for a still board includes the heart itself, which must first have come to rest.
  co_await Arrive();
  co_await Utils::WaitFor([] { return SessionAssistant::main && SessionAssistant::main->CanIMatch(); }, 0.1f);

  SetMatching(true);
  AudioAssistant::Shot("RainbowHeartCrush");
  // Pieces made before this moment are set off by the branches, not kept by their birth guard.
  if (SessionAssistant::main) SessionAssistant::main->EventCounter();
  if (Slot* slot = GetSlot()) JellyCrush(slot->x, slot->y);
  Effect("RainbowHeartBurst");
  chips.push_back(chip);
  branchCount = branches;
  for (int i = 0; i < branches; i++) StartRoutine(LightningBranch());
  while (branchCount != -1) co_await NextFrame{};

  SetMatching(false);
  co_await PlayAndWait(destroyClip);
  chip->ParentRemove();
  GameObject::Destroy(gameObject());
}

Routine RainbowHeart::LightningBranch() {
  co_await WaitForSeconds{0.1f};
  Ref<Slot> current = GetSlot();
  Ref<Lightning> bolt;
  bool drawn = false;
  int tries = branchTries, steps = branchSteps;
  std::vector<Ref<Chip>> branch;
  while (tries > 0 && steps > 0) {
    Slot* from = current.Get();
    Slot* next = from ? (*from)[Utils::allSides[static_cast<size_t>(Random::Range(0, 8))]] : nullptr;
    Chip* target = next ? next->GetChip() : nullptr;
    Chip* held = from ? from->GetChip() : nullptr;
    if (!target || target->destroying || !held || Struck(target, chips) || Struck(target, branch)) {
      tries--;
      continue;
    }
    chips.push_back(target);
    branch.push_back(target);
    if (Lightning* old = bolt.Get()) old->StartFadeOut();
    bolt = Lightning::CreateLightning(0, &held->transform(), &target->transform(), BoltColour(target->id));
    drawn = true;
    steps--;
    held->SetScore(chipWeight);
    held->DestroyChip();
    current = next;
    co_await WaitForSeconds{0.05f};
  }
  if (drawn) {
    if (Lightning* last = bolt.Get()) last->StartFadeOut();
    if (Slot* at = current.Get())
      if (Chip* left = at->GetChip()) left->DestroyChip();
  }
  branchCount--;
  while (branchCount >= 1) co_await NextFrame{};
  branchCount = -1;
}
