// Self-removal of one-shot particle effects.
#include "content/EffectLifetime.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

Routine RemoveWhenSpent(ParticleSystem* ps) {
  // Even a particle emitted last can finish: the stone's crumble waits 0.3 + 0.5 = 0.8 seconds.
  co_await WaitForSeconds{ps->duration + ps->startLifetime.max};
  GameObject::Destroy(ps->gameObject());
}
