// How a chip travels to its holder: falling with rising speed, flowing on through slots that pass it
// along, and swinging back on a damped spring after a push.
#include <algorithm>
#include <cmath>

#include "board/Chip.h"
#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "session/SessionAssistant.h"

namespace {
const MessageName gravityReaction("GravityReaction");
const MessageName onHit("OnHit");

constexpr float startSpeed = 3.0f;
constexpr float impulseLimit = 6.0f;
constexpr float springPull = 3.0f;  // per frame, not per second
constexpr float damping = 6.0f;
constexpr float settleImpulse = 2.0f;
constexpr float arrivalTolerance = 1e-5f;  // the distance below which SamePosition holds

// Straight or at exactly 45 degrees, never at the angle between.
float Towards(float from, float to) { return from < to ? 10.f : from > to ? -10.f : 0.f; }
}  // namespace

void Chip::Update() {
  SlotForChip* holder = parentSlot.Get();
  SessionAssistant* session = SessionAssistant::main;
  if (!holder || !session || !session->isPlaying) return;
  if (impulse != Vector3::zero())
    ImpulseMotion(*holder, Time::deltaTime);
  else
    GravityMotion(holder, Time::deltaTime);
}

void Chip::ImpulseMotion(const SlotForChip& holder, float dt) {
  // The spring's pull is taken per frame, so frames of a paused game would wind it up without end.
  if (dt <= 0) return;
  Transform& t = transform();
  if (impulsParent.z == -1) {
    if (!move) SetGravity(true);
    move = true;
    impulsParent = holder.transform().position();
  }
  const Vector3 anchor = impulsParent;
  if (impulse.sqrMagnitude() > impulseLimit * impulseLimit) impulse = impulse.normalized() * impulseLimit;
  Vector3 p = t.position();
  p += impulse * dt;
  p += (anchor - p) * dt;
  impulse -= impulse * dt;
  impulse -= (p - anchor) * springPull;
  impulse = impulse * (1 - damping * dt);
  if ((p - anchor).magnitude() >= 2 * dt || impulse.magnitude() >= settleImpulse) {
    t.SetPosition(p);
    return;
  }
  impulse = Vector3::zero();
  t.SetPosition(anchor);
  impulsParent.z = -1;
  if (move) {
    // The spring may end a fall, so this is a landing: detection must look at the board again.
    movementID = SessionAssistant::main->GetMovementID();
    gameObject()->SendMessage(onHit, SendMessageOptions::DontRequireReceiver);
    SetGravity(false);
  }
  move = false;
}

void Chip::GravityMotion(SlotForChip* holder, float dt) {
  SessionAssistant* session = SessionAssistant::main;
  // Resting chips wait while matches resolve; chips already falling keep going.
  if (destroying || !session->CanIGravity() || !can_move || (session->matching >= 1 && !move)) return;
  Transform& t = transform();
  // A resting chip sits at its holder's origin: told without working out either world position, which
  // every chip of a board at rest would otherwise do every frame.
  // It sleeps until a push, a new holder or a move of its own (Chip::Wake, Scene::WakeUpdates).
  if (!move && t.parent() == &holder->transform() && t.localPosition.sqrMagnitude() < 1e-10f)
    return SetUpdateIdle(true);
  Vector3 p = t.position();
  Vector3 s = holder->transform().position();
  if (!SamePosition(p, s)) {
    if (!move) {
      move = true;
      SetGravity(true);
      velocity = startSpeed;
    }
    velocity = std::min(velocity + acceleration * dt, velocityLimit);
    const Vector3 last = p;
    // The reach takes in the tolerance of position equality: a step that ended within it, unsnapped, would
    // land the chip without its slot being asked to pass it on, a stop halfway down a fall.
    float reach = velocity * dt + arrivalTolerance;
    if (std::fabs(p.x - s.x) < reach) p.x = s.x;
    if (std::fabs(p.y - s.y) < reach) p.y = s.y;
    if (SamePosition(p, s)) {
      // Set only when the slot is to see it arriving: otherwise the step below sets it again.
      t.SetPosition(p);
      // The slot may pass the chip on at once; it then flows on from where it was, without a visible stop.
      holder->gameObject()->SendMessage(gravityReaction);
      holder = parentSlot.Get();
      if (!holder) return;
      s = holder->transform().position();
      if (!SamePosition(p, s)) p = last;
    }
    p += Vector3(Towards(p.x, s.x), Towards(p.y, s.y), 0).normalized() * (velocity * dt);
    t.SetPosition(p);
  }
  if (SamePosition(p, s) && move) {
    velocity = 0;
    move = false;
    movementID = session->GetMovementID();
    gameObject()->SendMessage(onHit, SendMessageOptions::DontRequireReceiver);
    SetGravity(false);
  }
}
