// Shows its children only on levels whose target is one of its list.
#pragma once

#include <vector>

#include "board/LevelProfile.h"
#include "ui/ChildrenMask.h"

class ModeMask : public ChildrenMask {
 public:
  std::vector<FieldTarget> visibleMask;

  ModeMask() = default;
  explicit ModeMask(std::vector<FieldTarget> targets) : visibleMask(std::move(targets)) {}

  // A level exists and its target is listed.
  bool Shows(const LevelProfile* level) const;
  void Refresh() { SetVisible(Shows(LevelProfile::main.get())); }
  void OnEnable() override { Refresh(); }
};
