// Puts the renderer of an object's mesh, particle system or trail on a sorting layer and order.
#pragma once

#include <string>

#include "engine/core/Component.h"

class SetSortingLayer : public Component {
 public:
  enum class SortingLayerType { Mesh = 0, Particle = 1, Trail = 2 };

  SortingLayerType type = SortingLayerType::Mesh;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Refresh();

  void Start() override { Refresh(); }
};
