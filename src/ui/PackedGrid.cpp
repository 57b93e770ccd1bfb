/*
 * Each late update collects the active children that have a rectangle and places them row by row
 * around the parent's centre, so a child shown or hidden since the last pass closes or opens its
 * gap.
 */
#include "ui/PackedGrid.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PackedGrid::LateUpdate() {
  std::vector<RectTransform*>& shown = shown_;
  shown.clear();
  Transform& self = transform();
  for (int i = 0; i < self.childCount(); i++) {
    GameObject* child = self.GetChild(i)->gameObject();
    if (child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) shown.push_back(rt);
  }
  if (shown.empty()) return;
  const int perRow = std::max(1, columns);
  const int count = static_cast<int>(shown.size());
  const int rows = (count + perRow - 1) / perRow;
  for (int i = 0; i < count; i++) {
    const int row = i / perRow, column = i % perRow;
    // A short last row is centred on its own.
    const int inRow = std::min(perRow, count - row * perRow);
    RectTransform* rt = shown[static_cast<size_t>(i)];
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // With 3 columns, 5 children and 50 by 44 cells, the second row holds two, at x -25 and 25, y
    // -22.
    rt->anchoredPosition = {(static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * cellSize.x,
                            (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cellSize.y};
  }
}
