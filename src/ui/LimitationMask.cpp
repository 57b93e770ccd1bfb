// The limit test of the limitation mask.
#include "ui/LimitationMask.h"

#include <algorithm>

void LimitationMask::Refresh() {
  const LevelProfile* level = LevelProfile::main.get();
  SetVisible(level && std::find(visibleMask.begin(), visibleMask.end(), level->limitation) != visibleMask.end());
}
