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
  float r = -t.rotation() * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  Vector2 local{d.x * c - d.y * s, d.x * s + d.y * c};
  return std::fabs(local.x) <= halfWidth && std::fabs(local.y) <= halfHeight;
}
