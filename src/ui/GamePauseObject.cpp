// The count of enabled game-clock markers.
#include "ui/GamePauseObject.h"

#include "engine/core/Scene.h"

namespace {
const bool resetHooked = Scene::AddResetHook([] { GamePauseObject::activeObjectsCount = 0; });
}  // namespace

void GamePauseObject::status(bool value) {
  if (value == _status) return;
  _status = value;
  activeObjectsCount += value ? 1 : -1;
}
