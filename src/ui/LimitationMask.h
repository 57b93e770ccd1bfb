// Shows its children only on levels whose limit is one of its list: the moves count or the clock.
#pragma once

#include <vector>

#include "board/LevelProfile.h"
#include "ui/ChildrenMask.h"

class LimitationMask : public ChildrenMask {
 public:
  std::vector<Limitation> visibleMask;

  LimitationMask() = default;
  explicit LimitationMask(std::vector<Limitation> limits) : visibleMask(std::move(limits)) {}

  void Refresh();
  void OnEnable() override { Refresh(); }
};
