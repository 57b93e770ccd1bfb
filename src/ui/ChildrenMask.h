// What the masks share: they show or hide every direct child of their own object together, by a rule of
// their own (the level's target, its limit, the screen's orientation).
#pragma once

#include "engine/core/Component.h"

class ChildrenMask : public Component {
 public:
  void SetVisible(bool v);

 protected:
  ChildrenMask() = default;
  ChildrenMask(const ChildrenMask&) = default;
};
