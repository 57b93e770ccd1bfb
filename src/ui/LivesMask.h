// Shows its children while the player's lives are within a range: the refill timer while lives are missing,
// a "full" note once they are all back, a "come back later" message only while none is left.
#pragma once

#include <climits>

#include "ui/ChildrenMask.h"

class LivesMask : public ChildrenMask {
 public:
  int minLives = 0;
  int maxLives = INT_MAX;

  LivesMask() = default;
  LivesMask(int min, int max) : minLives(min), maxLives(max) {}

  bool Shows() const;
  void Refresh();

  void OnEnable() override;
  // Lives come back while the page is up, so the range is checked every frame (one profile read).
  void Update() override { Refresh(); }
};
