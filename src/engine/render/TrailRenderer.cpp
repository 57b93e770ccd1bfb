// Recording and expiry of the trail's points, once per frame after all motion.
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

const TrailRenderer::Point& TrailRenderer::GetPoint(int index) const {
  // The index must lie in [0, pointCount()). With head_ at 60, index 10 wraps round to slot 6.
  return points_[(head_ + static_cast<size_t>(index)) % maxPoints];
}

float TrailRenderer::GetAge(int index) const { return static_cast<float>(Time::time - GetPoint(index).time); }

void TrailRenderer::LateUpdate() {
  // Expiry runs even when not emitting, so an existing trail still fades away.
  Expire();
  if (!emitting) return;
  Vector3 here = transform().position();
  if (count_ > 0 && (here - GetPoint(pointCount() - 1).position).sqrMagnitude() < minVertexDistance * minVertexDistance)
    return;
  Record(here);
}

void TrailRenderer::Record(Vector3 position) {
  // A full ring gives up its oldest point, whose slot the new one then takes.
  if (count_ == maxPoints) {
    head_ = (head_ + 1) % maxPoints;
    --count_;
  }
  points_[(head_ + count_) % maxPoints] = {position, Time::time};
  ++count_;
}

void TrailRenderer::Expire() {
  // Points are stored in recording order, so the loop can stop at the first one young enough.
  while (count_ > 0 && Time::time - points_[head_].time > time) {
    head_ = (head_ + 1) % maxPoints;
    --count_;
  }
}
