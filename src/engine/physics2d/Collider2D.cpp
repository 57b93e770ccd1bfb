// Placement shared by the collider shapes.
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Transform.h"

Vector2 Collider2D::worldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0}); }
