// The target test of the mode mask.
#include "ui/ModeMask.h"

#include <algorithm>

bool ModeMask::Shows(const LevelProfile* level) const {
  return level && std::find(visibleMask.begin(), visibleMask.end(), level->target) != visibleMask.end();
}
