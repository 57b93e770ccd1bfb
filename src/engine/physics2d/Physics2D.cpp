// Point hit tests over every live collider.
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
bool Above(const Collider2D* a, const Collider2D* b) {
  float za = a->transform().position().z, zb = b->transform().position().z;
  // With equal z, a collider stamped 7 lies above one stamped 3. Both hit tests use this rule, so
  // the single result agrees with the head of the full list.
  return za != zb ? za < zb : a->creationIndex() > b->creationIndex();
}
// The cheap state checks come first, so shape geometry is computed only for usable colliders.
bool Hits(const Collider2D* c, Vector2 point) {
  return c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed() && c->OverlapPoint(point);
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
  Collider2D* top = nullptr;
  for (Collider2D* c : Scene::FindObjectsOfType<Collider2D>())
    if (Hits(c, point) && (!top || Above(c, top))) top = c;
  return top;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
  std::vector<Collider2D*> hits = Scene::FindObjectsOfType<Collider2D>();
  // Misses are removed before sorting, leaving fewer colliders to compare.
  std::erase_if(hits, [point](const Collider2D* c) { return !Hits(c, point); });
  std::sort(hits.begin(), hits.end(), Above);
  return hits;
}
