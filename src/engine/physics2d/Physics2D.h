// Point hit tests against the 2D collider shapes of the scene. With the camera at negative z
// looking along +z, the top-most collider is the one nearest the camera: the smallest world z;
// among equal z the one created last, as later objects are drawn over earlier ones.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"

class Physics2D {
 public:
  // The top-most enabled collider on an active object that holds the point, or null.
  static Collider2D* OverlapPoint(Vector2 point);
  // All of them, top-most first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
};
