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

  // For masks that check their rule every frame: the children are touched only when the answer changes
  // (or on the first answer after Forget, which a mask calls when enabled).
  void ShowWhen(bool shows);
  void Forget() { shown_ = -1; }

 private:
  int shown_ = -1;  // -1 before the first answer, else whether the children are shown
};
