// The ladybird's take-off, flight, strike and choice of target.
#include "pieces/Ladybird.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/Chip.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/Block.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { Ladybird::targetStack.clear(); });

constexpr float strikeWeight = 10;  // 100 points
constexpr float strikeRadius = 3;
constexpr float landingRadius = 5;
constexpr float pushForce = 7;
constexpr float arrival = 0.1f;  // squared distance at which it strikes

template <class T>
T* Pick(const std::vector<T*>& from) {
  return from.empty() ? nullptr : from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
}

Vector2 Up(const Transform& t) {
  float r = t.rotation() * Mathf::Deg2Rad;
  return {-std::sin(r), std::cos(r)};
}
Vector2 Right(const Transform& t) {
  float r = t.rotation() * Mathf::Deg2Rad;
  return {std::cos(r), std::sin(r)};
}
}  // namespace

void Ladybird::Awake() {
  SpecialPiece::Awake();
  if (chip) chip->chipType = "Ladybird";
  AudioAssistant::Shot("LadybirdCreate");
}

void Ladybird::OnDestroy() { ReleaseTarget(); }

bool Ladybird::Taken(const Slot* slot) {
  return std::any_of(targetStack.begin(), targetStack.end(), [slot](const Ref<Slot>& s) { return s == slot; });
}

void Ladybird::ReleaseTarget() {
  if (Slot* old = target.Get()) {
    auto found = std::find_if(targetStack.begin(), targetStack.end(), [old](const Ref<Slot>& s) { return s == old; });
    if (found != targetStack.end()) targetStack.erase(found);
  }
  target = {};
}

Routine Ladybird::DestroyChipRoutine() {
  if (BirthGuard()) co_return;
  SetMatching(true);
  if (anim) anim->Play("LadybirdBump");
  AudioAssistant::Shot("LadybirdCreate");
  for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
    r->sortingLayerName = "Foreground";
  if (Slot* slot = GetSlot()) {
    BlockCrush(slot->x, slot->y, false, false);
    JellyCrush(slot->x, slot->y);
  }
  chip->ParentRemove();
  // The flight holds up nothing: the board goes on around it.
  SetMatching(false);
  chip->SetGravity(false);
  StartRoutine(Targeting());
  co_await Fly();

  if (anim) anim->Play("LadybirdCrush");
  Effect("LadybirdStrike");
  AnimationAssistant::Explode(transform().position(), landingRadius, pushForce);
  co_await WaitClip("LadybirdCrush");
  GameObject::Destroy(gameObject());
}

Routine Ladybird::Fly() {
  float speed = 1, turnRate = 5, angle = 0;
  Transform& body = transform();
  Transform& heading = directionSprite ? *directionSprite : body;
  while (true) {
    const float dt = Time::deltaTime;
    Slot* aim = target.Get();
    // With no board left there is nothing to aim at any more; it lands where it is.
    if (!aim && Slot::all.Count() == 0) co_return;
    const Vector3 goal = aim ? aim->transform().position() : Vector3::zero();
    const float d = aim ? Mathf::Clamp01((body.position() - goal).magnitude() / 10) : 0.2f;
    speed = std::min(speed + 2 * dt, Mathf::Lerp(2, 5, d));
    turnRate += 5 * dt;
    if (aim) {
      turnRate = std::min(turnRate, Mathf::Lerp(2, 30, d));
      const Vector2 to = goal - body.position();
      angle = Vector2::Angle(Up(heading), to);
      if (Vector2::Angle(-Right(heading), to) > 90) angle = -angle;
    } else {
      // Circles, waiting for the board to settle.
      turnRate = std::min(turnRate, 2.f);
      angle = Mathf::MoveTowards(angle, 3, dt);
    }
    heading.localRotation += dt * turnRate * (angle + 60 * std::sin(2 * static_cast<float>(Time::time)));
    const Vector2 step = Up(heading) * (speed * dt);
    body.SetPosition(body.position() + Vector3(step.x, step.y, 0));

    // While the session is held (a shuffle has the board), the ladybird keeps circling its target:
    // a strike then would drop chips that cannot fall, and the shuffle could never finish.
    const bool boardFree = SessionAssistant::main && SessionAssistant::main->isPlaying;
    if (aim && boardFree && (body.position() - goal).sqrMagnitude() <= arrival) {
      SessionAssistant* session = SessionAssistant::main;
      if (session) session->EventCounter();
      Crush(aim->x, aim->y);
      AudioAssistant::Shot("LadybirdCrush");
      if (session) session->EventCounter();
      targeting = false;
      ReleaseTarget();
      co_await WaitForSeconds{0.1f};
      co_return;
    }
    co_await NextFrame{};
  }
}

Routine Ladybird::Targeting() {
  targeting = true;
  co_await WaitForSeconds{0.3f};
  int remembered = 0;
  while (targeting) {
    SessionAssistant* session = SessionAssistant::main;
    const int events = session ? session->eventCount : 0;
    // The board has changed since the choice: what was best may be gone or no longer best.
    if (!target || events > remembered) {
      ReleaseTarget();
      if (!session || session->gravity == 0) {
        target = FindTarget();
        if (target) targetStack.push_back(target);
        remembered = events;
      }
    }
    co_await NextFrame{};
  }
}

Slot* Ladybird::FindTarget() const {
  const LevelProfile* level = LevelProfile::main.get();
  if (level && level->target == FieldTarget::Block) {
    std::vector<Slot*> blocks;
    // A breaking block has given its slot up already.
    for (Block* block : Scene::FindObjectsOfType<Block>())
      if (block->slot && block->slot->GetBlock() == block && !Taken(block->slot)) blocks.push_back(block->slot);
    if (Slot* picked = Pick(blocks)) return picked;
    return Fallback();
  }
  int best = INT_MIN;
  std::vector<Slot*> bestSlots;
  for (const auto& [key, slot] : Slot::all) {
    Chip* c = slot->GetChip();
    if (!c || c->destroying || c->chipType == "Ladybird" || c->chipType == "SugarChip" || Taken(slot)) continue;
    int value = c->GetPotencial();
    if (value > best) {
      best = value;
      bestSlots.clear();
    }
    if (value == best) bestSlots.push_back(slot);
  }
  if (Slot* picked = Pick(bestSlots)) return picked;
  return Fallback();
}

Slot* Ladybird::Fallback() const {
  // Chosen among the candidates rather than drawn until one fits, so a board without a fitting slot ends
  // the search: a slot that holds a chip if there is one, else any free slot, so the ladybird still lands
  // and hits that cell's blocker and jelly. While every slot is someone's target there is none, and it
  // circles until one is released.
  const Slot* own = GetSlot();
  std::vector<Slot*> withChip, empty;
  for (const auto& [key, slot] : Slot::all) {
    if (slot == own || Taken(slot)) continue;
    (slot->GetChip() ? withChip : empty).push_back(slot);
  }
  if (Slot* picked = Pick(withChip)) return picked;
  return Pick(empty);
}

bool Ladybird::Crush(int x, int y) {
  if (Slot* slot = HitCell(x, y, false, strikeWeight))
    AnimationAssistant::Explode(slot->transform().position(), strikeRadius, pushForce);
  return InsideField(x, y);
}
