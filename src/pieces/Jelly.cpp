// Jelly layers and their hits, the jelly value of a slot, and the routine that keeps the graded values
// current in development mode.
#include "pieces/Jelly.h"

#include <algorithm>
#include <cmath>

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/animation/Animation.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
const MessageName jellyCrush("JellyCrush");
constexpr std::string_view crushClip = "JellyCrush";
constexpr std::string_view destroyClip = "BlockDestroy";
constexpr int jellyValue = 100;
constexpr int underJelly = 1000;  // development mode: the cell of a jelly itself
constexpr float reach = 9;        // development mode: value lost per world unit of distance, from this
constexpr float settleDelay = 0.1f;

void ClearStatics() {
  Jelly::main = {};
  Jelly::jelly_potentials.clear();
  Jelly::need_to_update_potentials = false;
}
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);

uint64_t KeyOf(const Slot* slot) {
  Handle h = slot->id();
  return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}
}  // namespace

int Jelly::Count() { return static_cast<int>(Scene::FindObjectsOfType<Jelly>().size()); }

void Jelly::Awake() {
  OnMessage(jellyCrush, &Jelly::JellyCrush);
  // The session's jelly target counts through this; a board without jelly never sets it, and counts none.
  SessionAssistant::jellyCounter = &Jelly::Count;
}

void Jelly::Start() {
  sr = GetComponent<SpriteRenderer>();
  ShowLevel();
  anim = GetComponent<Animation>();
  Wobble();
}

void Jelly::Update() {
  if (!main) {
    main = this;
    StartRoutine(UpdatePotentialsRoutine());
  }
}

void Jelly::OnDestroy() {
  Transform* parent = transform().parent();
  Slot* slot = parent ? parent->gameObject()->GetComponent<Slot>() : nullptr;
  if (slot && slot->GetJelly() == this) slot->SetJelly(nullptr);
}

void Jelly::JellyCrush() {
  // The last layer is going already; there is nothing left to hit.
  if (destroying) return;
  if (level <= 1) {
    AudioAssistant::Shot("JellyCrush");
    destroying = true;
    // An inactive object runs no routine, so it would never go.
    if (gameObject()->activeInHierarchy())
      StartRoutine(DestroyingRoutine());
    else
      GameObject::Destroy(gameObject());
    return;
  }
  level--;
  if (anim) anim->Play(crushClip);
  AudioAssistant::Shot("JellyrHit");
  ShowLevel();
}

Routine Jelly::DestroyingRoutine() {
  destroying = true;
  need_to_update_potentials = true;
  if (ContentAssistant::main && !crush_effect.empty())
    ContentAssistant::main->GetItem(crush_effect, transform().position());
  if (anim) anim->Play(destroyClip);
  // Still counted for the target until its object is gone.
  while (anim && anim->IsPlaying(destroyClip)) co_await NextFrame{};
  GameObject::Destroy(gameObject());
}

int Jelly::GetPotention(Slot* slot) {
  if (!slot) return 0;
  if (!Application::isEditor()) return slot->GetJelly() ? jellyValue : 0;
  if (!jelly_potentials.count(KeyOf(slot))) UpdatePotentials();
  auto found = jelly_potentials.find(KeyOf(slot));
  return found == jelly_potentials.end() ? 0 : found->second;
}

void Jelly::UpdatePotentials() {
  if (!Application::isEditor()) return;
  jelly_potentials.clear();
  for (const auto& [key, slot] : Slot::all) jelly_potentials[KeyOf(slot)] = 0;
  for (const Jelly* jelly : Scene::FindObjectsOfType<Jelly>()) {
    if (jelly->destroying) continue;
    Vector3 at = jelly->transform().position();
    for (const auto& [key, slot] : Slot::all) {
      int& value = jelly_potentials[KeyOf(slot)];
      if (value == underJelly) continue;
      Vector3 p = slot->transform().position();
      if ((p - at).sqrMagnitude() < 1e-10f)
        value = underJelly;
      else
        value = std::max(value, static_cast<int>(std::ceil(reach - std::fabs(at.x - p.x) - std::fabs(at.y - p.y))));
    }
  }
  need_to_update_potentials = false;
}

Routine Jelly::UpdatePotentialsRoutine() {
  while (true) {
    if (!need_to_update_potentials) {
      co_await NextFrame{};
      continue;
    }
    co_await Utils::WaitFor([] { return SessionAssistant::main && SessionAssistant::main->CanIWait(); }, settleDelay);
    UpdatePotentials();
    // Outside development mode the flag stays set; this keeps the loop from spinning within one frame.
    if (need_to_update_potentials) co_await NextFrame{};
  }
}

void Jelly::ShowLevel() {
  if (!sr || sprites.empty()) return;
  sr->sprite = sprites[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(sprites.size()) - 1))];
}

void Jelly::Wobble() {
  for (Animation* wobble : gameObject()->GetComponentsInChildren<Animation>()) {
    if (wobble == anim || !wobble->clip) continue;
    wobble->Play();
    if (AnimationState* state = wobble->GetState(wobble->clip->name)) {
      state->speed = Random::Range(0.4f, 0.8f);
      state->SetTime(Random::Range(0.f, 1.f) * state->length());
    }
    return;
  }
}
