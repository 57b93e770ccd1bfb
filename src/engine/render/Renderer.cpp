// The list of renderers that the draw list walks.
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace {
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}
}  // namespace

Renderer::Renderer(RendererKind kind) : kind_(kind) { Register(); }

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingLayerName(other.sortingLayerName), sortingOrder(other.sortingOrder), kind_(other.kind_) {
  Register();
}

Renderer::~Renderer() {
  auto& list = List();
  list[listIndex_] = list.back();
  list[listIndex_]->listIndex_ = listIndex_;
  list.pop_back();
}

// Renderers leave the list when freed, so scene teardown needs no hook here.
void Renderer::Register() {
  listIndex_ = List().size();
  List().push_back(this);
}

int Renderer::sortingLayerValue() const { return SortingLayers::Value(sortingLayerName); }

const std::vector<Renderer*>& Renderer::All() { return List(); }
