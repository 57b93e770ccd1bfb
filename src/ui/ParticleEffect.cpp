// Setting up and removing a particle effect.
#include "ui/ParticleEffect.h"

#include "engine/core/GameObject.h"

Routine ParticleEffect::Kill(ParticleSystem* system) {
  // The last particle may be born as emission ends: a duration of 1 and a longest life of 0.5 make
  // 1.5 seconds.
  co_await WaitForSeconds{system->duration + system->startLifetime.max};
  GameObject::Destroy(system->gameObject());
}

void ParticleEffect::Start() {
  ParticleSystem* system = GetComponent<ParticleSystem>();
  ps = system;
  if (!system) return;
  system->sortingLayerName = sortingLayer;
  system->sortingOrder = sortingOrder;
  if (killAfterLifetime) system->StartRoutine(Kill(system));
  // An effect that already has a parent keeps it; without "Slots" it stays unparented.
  if (!transform().parent())
    if (GameObject* slots = GameObject::Find("Slots")) transform().SetParent(&slots->transform, true);
}
