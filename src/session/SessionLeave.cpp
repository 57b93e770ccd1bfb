// Leaving a level: to the level list, or through it to the same level again or the next one.
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "session/GameCamera.h"
#include "session/SessionAssistant.h"
#include "ui/CPanel.h"

namespace {
constexpr float listDelay = 0.5f;

int CurrentLevel() { return LevelProfile::main ? LevelProfile::main->level : 0; }

// Without a camera (tools and tests make none) a standing board counts as shown, so it is never left
// behind the level list.
bool BoardShown() { return GameCamera::main ? GameCamera::main->playing : static_cast<bool>(Slot::folder); }
}  // namespace

// Leaving stops the run's own routines first, as quitting does: a main loop still under way would
// otherwise go on to its end screen over the level being left.
void SessionAssistant::PlayNextLevel() {
  if (CPanel::uiAnimation > 0) return;
  StopAllRoutines();
  StartRoutine(PlayLevelRoutine(CurrentLevel() + 1));
}

void SessionAssistant::RestartLevel() {
  if (CPanel::uiAnimation > 0) return;
  StopAllRoutines();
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
  // A reached target is won whatever is pressed after it, the leftover bombs going off or not.
  if (reachedTheTarget) RecordWin();
  if (BoardShown()) {
    ShowPage("Field");
    if (GameCamera* camera = GameCamera::main) co_await camera->HideFieldRoutine();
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
