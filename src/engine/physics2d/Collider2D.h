// The base of the 2D shapes that point hit tests find. A shape sits at `offset` in the object's
// local space and follows its world position, rotation and scale.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CreationStamp.h"

class Collider2D : public Component {
 public:
  Vector2 offset;

  // Whether the world point lies in the shape; edges count as inside, shapes of no area hold nothing.
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
  // The shape's centre in world space.
  Vector2 worldCenter() const;

  uint64_t creationIndex() const { return creation_.value(); }

 private:
  CreationStamp creation_;
};
