// The sugar drop's arrival check, its fall off the screen, and the count of drops on the board.
#include "pieces/SugarChip.h"

#include <algorithm>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { SugarChip::live_count = 0; });

constexpr float offScreenY = -10.0f;
constexpr float fallAcceleration = 20.0f;
constexpr float fallSpeedLimit = 40.0f;
}  // namespace

void SugarChip::SetLive(bool value) {
  if (value == live_.value) return;
  live_.value = value;
  live_count += value ? 1 : -1;
}

void SugarChip::Awake() {
  ChipKind::Awake();
  if (chip) chip->chipType = "SugarChip";
  SetLive(true);
  AudioAssistant::Shot("SugarCreate");
}

void SugarChip::OnDestroy() { SetLive(false); }

void SugarChip::Update() {
  SessionAssistant* session = SessionAssistant::main;
  if (!chip || chip->destroying || chip->move || !session || !session->isPlaying) return;
  SlotForChip* holder = chip->parentSlot.Get();
  if (!holder || !holder->slot) return;
  // Only a board at rest: a drop passing over an exit, or one a match is still clearing around, stays.
  if (session->animate != 0 || session->matching != 0 || session->gravity != 0) return;
  if (!holder->slot->sugarDropSlot) return;
  chip->destroyable = true;
  chip->DestroyChip();
  // Counted only once its routine has begun: a drop the hit did not reach would be counted every frame.
  if (chip->destroying) session->targetSugarDropsCount++;
}

Routine SugarChip::DestroyChipRoutine() {
  SetMatching(true);
  AudioAssistant::Shot("SugarCrush");
  co_await WaitForSeconds{0.2f};

  SetMatching(false);
  // One draw a statement: the order of arguments differs between compilers, the seed's game must not.
  float sideways = Random::Range(-3.0f, 3.0f);
  float upwards = Random::Range(1.0f, 5.0f);
  Vector3 impulse(sideways, upwards, 0);
  if (chip) {
    chip->ParentRemove();
    impulse += chip->impulse;
    chip->impulse = Vector3::zero();
  }
  for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) r->sortingLayerName = "UI";
  float spin = Random::Range(-30.0f, 30.0f);  // degrees per second
  float growth = Random::Range(0.2f, 0.8f);   // scale per second
  float velocity = 0;

  Transform& t = transform();
  while (true) {
    if (t.position().y <= offScreenY) {
      GameObject::Destroy(gameObject());
      co_return;
    }
    float dt = Time::deltaTime;
    float s = t.localScale.x;
    velocity = std::min(velocity + fallAcceleration * dt, fallSpeedLimit);
    t.SetPosition(t.position() + impulse * (dt * s) - Vector3(0, velocity * dt * s, 0));
    t.localRotation += spin * dt;
    t.localScale += Vector3(growth * dt, growth * dt, growth * dt);
    co_await NextFrame{};
  }
}
