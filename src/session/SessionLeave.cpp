// Leaving a level: to the level list, or through it to the same level again or the next one.
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "session/SessionAssistant.h"
#include "ui/CPanel.h"

namespace {
constexpr float listDelay = 0.5f;

int CurrentLevel() { return LevelProfile::main ? LevelProfile::main->level : 0; }
}  // namespace

void SessionAssistant::PlayNextLevel() {
  if (CPanel::uiAnimation > 0) return;
  StartRoutine(PlayLevelRoutine(CurrentLevel() + 1));
}

void SessionAssistant::RestartLevel() {
  if (CPanel::uiAnimation > 0) return;
  StartRoutine(PlayLevelRoutine(CurrentLevel()));
}

Routine SessionAssistant::PlayLevelRoutine(int level) {
  co_await QuitRoutine();
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  Level::LoadLevel(level);
}

void SessionAssistant::Quit() {
  if (CPanel::uiAnimation > 0) return;
  StopAllRoutines();
  StartRoutine(QuitRoutine());
}

Routine SessionAssistant::QuitRoutine() {
  isPlaying = false;
  // Stands for "the camera shows the board" until the camera exists: a board left standing would show
  // through the level list.
  if (Slot::folder) {
    ShowPage("Field");
    // TODO: co_await GameCamera::main->HideFieldRoutine() once the camera exists.
    if (FieldAssistant::main) FieldAssistant::main->RemoveField();
    while (CPanel::uiAnimation > 0) co_await NextFrame{};
    ShowPage("Loading");
  } else {
    ShowPage("Loading");
  }
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  co_await WaitForSeconds{listDelay};
  ShowPage("LevelList");
}
