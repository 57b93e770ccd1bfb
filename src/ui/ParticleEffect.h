// A one-shot particle effect: its draw order, a place under the board's "Slots" when it has no parent,
// and its own removal once its last particle is gone.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

class ParticleEffect : public Component {
 public:
  Ref<ParticleSystem> ps;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool killAfterLifetime = true;

  // Waits out the system's emission and its longest particle life in game seconds, then destroys its
  // object. Run it on the system itself, so it ends with the object if something else removes that first.
  static Routine Kill(ParticleSystem* system);

  void Start() override;
};
