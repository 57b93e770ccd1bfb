// What a backend draws this frame: every live renderer with its world transform, back to front
// (sorting layer, then sorting order, then creation). Collecting reuses the same storage, so a
// steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

struct DrawItem {
  const Renderer* renderer = nullptr;  // cast by `kind` to the concrete renderer
  RendererKind kind = RendererKind::Sprite;
  Vector3 position;      // world
  float rotation = 0;    // world degrees, counter-clockwise
  Vector3 scale;         // lossy world scale
  int layer = 0;         // sorting layer value
  int order = 0;         // sorting order
  uint64_t creation = 0;

  template <class T>
  const T& As() const {
    return static_cast<const T&>(*renderer);
  }
};

class DrawList {
 public:
  // Rebuilds the list from every enabled renderer on an active object that is not being destroyed.
  void Collect();
  const std::vector<DrawItem>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<DrawItem> items_;
};
