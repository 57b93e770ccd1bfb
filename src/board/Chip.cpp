// The chip base: moving-chip count, readiness for matching, destroying, hiding, score and flashing.
#include "board/Chip.h"

#include <cmath>

#include "board/BlockInterface.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/ScoreBubble.h"

namespace {
const MessageName destroyChipFunction("DestroyChipFunction");
const MessageName onHit("OnHit");
constexpr std::string_view flashing = "Flashing";
constexpr float shrinkSpeed = 6.0f;  // scale units per second while hiding
}  // namespace

void Chip::SetGravity(bool value) {
  if (value == count_.mGravity) return;
  count_.mGravity = value;
  SessionAssistant* session = SessionAssistant::main;
  if (value) {
    count_.epoch = session ? session->gravityEpoch() : 0;
    if (session) session->gravity++;
  } else if (session && count_.epoch != 0 && count_.epoch == session->gravityEpoch()) {
    session->gravity--;
  }
}

void Chip::Awake() {
  OnMessage(onHit, &Chip::OnHit);
  velocity = 1.0f;
  anim = GetComponent<Animation>();
  move = true;
  // Counted once it is live: a chip made inside an inactive template is not on the board.
  count_.pending = true;
}

void Chip::OnHit() { AudioAssistant::Shot("ChipHit"); }

void Chip::OnEnable() {
  if (!count_.pending) return;
  count_.pending = false;
  if (!gravity()) SetGravity(true);
}

void Chip::OnDisable() {
  if (gravity()) SetGravity(false);
}

void Chip::OnDestroy() {
  if (gravity()) SetGravity(false);
  // The holder's handle to this chip reads empty from now on, without a word to the cell's refill.
  if (SlotForChip* holder = parentSlot.Get())
    if (holder->slot && holder->chip == this) holder->slot->WakeAround();
}

bool Chip::IsMatcheble() const {
  if (id < 0 || destroying) return false;
  SessionAssistant* session = SessionAssistant::main;
  if (!session || session->gravity == 0) return true;
  if (move) return false;
  SlotForChip* holder = parentSlot.Get();
  if (!holder) return false;
  if (!SitsOn(transform(), holder->transform()) || velocity != 0) return false;
  // An empty open neighbour means a chip is about to move in next to this one; a shadowed one may stay
  // empty for good.
  for (Side side : Utils::straightSides) {
    Slot* n = (*holder)[side];
    if (n && n->gravity && !n->GetShadow() && !n->GetChip()) return false;
  }
  return true;
}

void Chip::DestroyChip() {
  if (!destroyable || destroying) return;
  SlotForChip* holder = parentSlot.Get();
  if (holder && holder->slot && holder->slot->GetBlock()) {
    // The blocker over the chip shields it and takes the hit instead.
    holder->slot->GetBlock()->BlockCrush(false);
    return;
  }
  destroying = true;
  gameObject()->SendMessage(destroyChipFunction, SendMessageOptions::DontRequireReceiver);
}

void Chip::HideChip(bool collection) {
  if (destroying) return;
  destroying = true;
  SessionAssistant* session = SessionAssistant::main;
  if (collection && id >= 0 && id <= 5 && session) session->countOfEachTargetCount[static_cast<size_t>(id)]--;
  ParentRemove();
  // An inactive object runs no routine, so it would never shrink away.
  if (gameObject()->activeInHierarchy())
    StartRoutine(HideRoutine());
  else
    GameObject::Destroy(gameObject());
}

Routine Chip::HideRoutine() {
  while (true) {
    Vector3& scale = transform().localScale;
    scale = Vector3::MoveTowards(scale, Vector3::zero(), shrinkSpeed * Time::deltaTime);
    if (scale.x == 0) {
      GameObject::Destroy(gameObject());
      co_return;
    }
    co_await NextFrame{};
  }
}

void Chip::SetScore(float s) {
  if (!SessionAssistant::main) return;
  ScoreBubble::Bubbling(SessionAssistant::main->AddScore(s), &transform(), id);
}

void Chip::Flashing(int eventCount) { StartRoutine(FlashingUntil(eventCount)); }

Routine Chip::FlashingUntil(int eventCount) {
  // The routine belongs to the chip, so it ends on its own if the chip goes meanwhile.
  if (anim) anim->Play(flashing);
  while (SessionAssistant::main && SessionAssistant::main->eventCount == eventCount) co_await NextFrame{};
  // Let the current flash cycle finish rather than cutting it off mid-way.
  auto cycleTime = [this] {
    float length = anim ? anim->GetLength(flashing) : 0;
    return length > 0 ? std::fmod(anim->GetTime(flashing), length) : 0.f;
  };
  while (cycleTime() > 0.1f) co_await NextFrame{};
  if (anim) anim->SetTime(flashing, 0);
  co_await NextFrame{};
  if (anim) anim->Stop(flashing);
}

void Chip::ParentRemove() {
  if (SlotForChip* holder = parentSlot.Get())
    if (holder->chip == this) {
      holder->chip = {};
      if (holder->slot) holder->slot->WakeAround();
    }
  parentSlot = {};
}
