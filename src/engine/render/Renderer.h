// The base of everything a backend draws: sorting layer and order, and the list of existing
// renderers that the draw list walks instead of searching the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CreationStamp.h"

enum class RendererKind { Sprite, Line, Text, Particles, Trail };

class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  ~Renderer() override;

  RendererKind kind() const { return kind_; }
  // The draw order's last key. A clone counts as created when it is cloned.
  uint64_t creationIndex() const { return creation_.value(); }
  // Draw order value of `sortingLayerName` (see SortingLayers::Value).
  int sortingLayerValue() const;

  // Every renderer in existence, live or not, in no particular order.
  static const std::vector<Renderer*>& All();

 protected:
  explicit Renderer(RendererKind kind);
  Renderer(const Renderer& other);

 private:
  void Register();

  RendererKind kind_;
  CreationStamp creation_;
  size_t listIndex_ = 0;  // position in All(), kept for constant-time removal
};
