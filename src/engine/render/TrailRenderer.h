// A fading ribbon behind a moving object. Recent world positions are kept in a fixed ring
// buffer, so a long-lived trail allocates nothing.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;  // world space
    double time = 0;   // game time it was recorded
  };
  static constexpr int maxPoints = 64;  // beyond this the oldest points are dropped early

  TrailRenderer() : Renderer(RendererKind::Trail) {}

  float time = 0.5f;  // seconds a point stays
  float startWidth = 0.1f;  // at the object
  float endWidth = 0;       // at the oldest point
  Color startColor;
  Color endColor = Color::clear();
  float minVertexDistance = 0.05f;  // moves shorter than this add no point
  bool emitting = true;

  void Clear() { head_ = count_ = 0; }
  int pointCount() const { return static_cast<int>(count_); }
  // 0 is the oldest point; the backend draws from it to the newest and on to the object.
  const Point& GetPoint(int index) const;
  // Seconds since the point was recorded.
  float GetAge(int index) const;

  void LateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  void Record(Vector3 position);
  void Expire();

  std::array<Point, maxPoints> points_{};
  size_t head_ = 0;  // index of the oldest point
  size_t count_ = 0;
};
