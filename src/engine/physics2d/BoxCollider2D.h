// A rectangle hit shape, `size` in local units, turned and scaled with its object.
#pragma once

#include "engine/physics2d/Collider2D.h"

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

  bool OverlapPoint(Vector2 worldPoint) const override;
};
