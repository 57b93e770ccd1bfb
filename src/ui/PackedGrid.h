// Keeps the shown children of its object packed into a centred grid, in child order: a goal bar that
// hides the colours a level does not ask for shows the rest side by side instead of at scattered places.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RectTransform;

class PackedGrid : public Component {
 public:
  PackedGrid(int columnCount = 3, Vector2 cell = {50, 44}) : columns(columnCount), cellSize(cell) {}

  int columns;
  Vector2 cellSize;  // the pitch between neighbouring children

  void LateUpdate() override;

 private:
  std::vector<RectTransform*> shown_;  // kept between frames, so a frame allocates nothing
};
