// The plain chip's destroy routine and its part in the colour-collection count.
#include "pieces/SimpleChip.h"

#include "board/Chip.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/EasingFunctions.h"

namespace {
const MessageName onHit("OnHit");
constexpr std::string_view minimizing = "Minimizing";

bool IsColour(int id) { return id >= 0 && id <= 5; }
}  // namespace

void SimpleChip::Awake() {
  ChipKind::Awake();
  anim = GetComponent<Animation>();
  sprite = GetComponent<SpriteRenderer>();
  if (chip) chip->chipType = "SimpleChip";
  OnMessage(onHit, &SimpleChip::OnHit);
}

void SimpleChip::OnDisable() {
  ChipKind::OnDisable();
  SessionAssistant* session = SessionAssistant::main;
  // Not guarded at zero: the target is reached when no count is above zero, so overshooting is harmless.
  if (session && chip && IsColour(chip->id)) session->countOfEachTargetCount[static_cast<size_t>(chip->id)]--;
}

Routine SimpleChip::DestroyChipRoutine() {
  SetMatching(true);
  AudioAssistant::Shot("ChipCrush");
  co_await WaitForSeconds{0.1f};

  if (chip) chip->ParentRemove();
  SetMatching(false);

  SessionAssistant* session = SessionAssistant::main;
  int id = chip ? chip->id : -1;
  if (session && IsColour(id) && session->countOfEachTargetCount[static_cast<size_t>(id)] > 0)
    if (GameObject* icon = GameObject::Find("ColorTargetItem" + Chip::chipTypes[static_cast<size_t>(id)]))
      co_await FlyTo(&icon->transform);

  if (anim) anim->Play(minimizing);
  while (anim && anim->IsPlaying(minimizing)) co_await NextFrame{};
  GameObject::Destroy(gameObject());
}

Routine SimpleChip::FlyTo(Transform* icon) {
  // Drawn above the interface, since it flies over the target bar.
  if (sprite) {
    sprite->sortingLayerName = "UI";
    sprite->sortingOrder = 10;
  }
  // The icon may go while the chip is on its way; the chip then finishes where it is.
  Ref<GameObject> target = icon->gameObject();
  float t = 0;
  float speed = Random::Range(1.0f, 1.8f);
  Vector3 start = transform().position();
  Vector3 goal = icon->position();
  while (t < 1) {
    transform().SetPosition(start + (goal - start) * EasingFunctions::easeInOutQuad(t));
    // Real time: the flight also runs while the game clock stands, over a paused target bar.
    t += Time::unscaledDeltaTime * speed;
    co_await NextFrame{};
  }
  if (GameObject* still = target.Get()) transform().SetPosition(still->transform.position());
}
