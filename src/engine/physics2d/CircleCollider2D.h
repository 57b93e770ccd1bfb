// A round hit shape. It stays a circle under uneven scale, taking the larger of the object's
// x and y scale, the way sprites drawn round are expected to be hit.
#pragma once

#include "engine/physics2d/Collider2D.h"

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  bool OverlapPoint(Vector2 worldPoint) const override;
};
