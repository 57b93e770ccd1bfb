// Which renderer each kind of object draws with.
#include "ui/SetSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

void SetSortingLayer::Refresh() {
  Renderer* target = nullptr;
  switch (type) {
    case SortingLayerType::Mesh:
      // A mesh here is whatever draws the object besides particles and trails: a sprite, a line or a text.
      for (Renderer* r : gameObject()->GetComponents<Renderer>())
        if (r->kind() != RendererKind::Particles && r->kind() != RendererKind::Trail) {
          target = r;
          break;
        }
      break;
    case SortingLayerType::Particle: target = GetComponent<ParticleSystem>(); break;
    case SortingLayerType::Trail: target = GetComponent<TrailRenderer>(); break;
  }
  if (!target) return;
  target->sortingLayerName = sortingLayerName;
  target->sortingOrder = sortingOrder;
}
