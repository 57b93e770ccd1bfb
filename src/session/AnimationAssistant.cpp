// The teleport animation and the assistant's registration.
#include "session/AnimationAssistant.h"

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { AnimationAssistant::main = nullptr; });

constexpr float shrinkSpeed = 8.0f;  // scale units per second
constexpr float growSpeed = 12.0f;

// Each component on its own, so a chip of scale 1 takes 1 / speed seconds whatever its shape.
Vector3 ScaleTowards(Vector3 scale, Vector3 to, float step) {
  return {Mathf::MoveTowards(scale.x, to.x, step), Mathf::MoveTowards(scale.y, to.y, step),
          Mathf::MoveTowards(scale.z, to.z, step)};
}
}  // namespace

void AnimationAssistant::Awake() { main = this; }

void AnimationAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

void AnimationAssistant::TeleportChip(Chip* chip, Slot* target) { StartRoutine(TeleportChipRoutine(chip, target)); }

Routine AnimationAssistant::TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target) {
  Chip* c = chip.Get();
  Slot* to = target.Get();
  if (!c || !to || !c->parentSlot || c->destroying || to->GetChip() || !to->gravity) co_return;
  // Pinned while it shrinks, so the target does not pass it on before it has arrived there.
  c->can_move = false;
  to->SetChip(c);
  // A chip that starts going off meanwhile is left to its own routine, which animates it from here on.
  auto gone = [&chip] { return !chip || chip->destroying; };
  while (!gone() && chip->transform().localScale.x > 0) {
    Vector3& scale = chip->transform().localScale;
    scale = ScaleTowards(scale, Vector3(0, 0, 1), shrinkSpeed * Time::deltaTime);
    co_await NextFrame{};
  }
  if (gone()) co_return;
  chip->transform().localPosition = Vector3::zero();
  chip->can_move = true;
  chip->Wake();
  while (!gone() && chip->transform().localScale.x < 1) {
    Vector3& scale = chip->transform().localScale;
    scale = ScaleTowards(scale, Vector3::one(), growSpeed * Time::deltaTime);
    co_await NextFrame{};
  }
}
