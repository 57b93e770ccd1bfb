// Gathering and ordering of the frame's renderers.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"

void DrawList::Collect() {
  items_.clear();
  for (const Renderer* r : Renderer::All()) {
    GameObject* go = r->gameObject();
    if (!go || !r->isActiveAndEnabled() || go->IsDestroyed()) continue;
    const Transform& t = go->transform;
    items_.push_back({r, r->kind(), t.position(), t.rotation(), t.lossyScale(), r->sortingLayerValue(),
                      r->sortingOrder, r->creationIndex()});
  }
  // Creation indexes are unique, so the order is total and an unstable sort is deterministic.
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.layer, a.order, a.creation) < std::tie(b.layer, b.order, b.creation);
  });
}
