// Point test of the round shape.
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
  Vector3 scale = transform().lossyScale();
  float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // Without the r > 0 test, a zero radius would still match a point exactly at the centre.
  return r > 0 && (worldPoint - worldCenter()).sqrMagnitude() <= r * r;
}
