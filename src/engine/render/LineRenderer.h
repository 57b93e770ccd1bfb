// A polyline with widths and colours blended from its first point to its last.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::Line) {}

  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  // False: positions are local to the object and follow its transform.
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; a negative count empties the line.
  void SetPositionCount(int count);
  // An index outside the line does nothing (reads give the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
};
