// The radial push of explosions: chips near a blast swing out and spring back to their holders.
#include "board/Chip.h"
#include "engine/core/Scene.h"
#include "session/AnimationAssistant.h"

void AnimationAssistant::Explode(Vector3 center, float radius, float force) {
  if (!(radius > 0)) return;
  static std::vector<Chip*> chips;  // kept: every blast of a cascade asks
  Scene::FindObjectsOfType(chips);
  for (Chip* chip : chips) {
    // Not normalised: the push grows with the distance as the falloff shrinks it.
    Vector3 offset = chip->transform().position() - center;
    float d = offset.magnitude();
    if (d > radius) continue;
    float falloff = (radius - d) / radius;
    chip->impulse += offset * (force * falloff * falloff);
    chip->Wake();
  }
}
