// Point test of the rectangle shape.
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  float halfWidth = std::fabs(size.x * scale.x) / 2, halfHeight = std::fabs(size.y * scale.y) / 2;
  if (halfWidth <= 0 || halfHeight <= 0) return false;
  // Into the box's own axes: undo the world rotation about its centre.
  Vector2 d = worldPoint - worldCenter();
  Vector2 local = Vector2::Rotate(d, -t.rotation());
  return std::fabs(local.x) <= halfWidth && std::fabs(local.y) <= halfHeight;
}
