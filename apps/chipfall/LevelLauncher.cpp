// The start of a level given on the command line, in step with the game's own start-up.
#include "LevelLauncher.h"

#include <string>

#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/Slot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

void LevelLauncher::Start() { StartRoutine(Launch()); }

Routine LevelLauncher::Launch() {
  // 1. The game has started as a player sees it: the profile is loaded and the panels are at rest.
  while (!ProfileAssistant::main || !ProfileAssistant::main->local_profile) co_await NextFrame{};
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  // 2. Until a level is won the game opens level 1 by itself, one frame after the panels come to
  //    rest. One more frame lets it take that turn, so the two starts do not cross.
  co_await NextFrame{};
  co_await NextFrame{};
  auto wanted = Level::all.find(level);
  if (level == 0) {
  } else if (choose) {
    Level::LoadLevel(level);
  } else if (wanted == Level::all.end() || !FieldAssistant::main) {
    Log::Write("chipfall: there is no level " + std::to_string(level) + " to start");
  } else if (LiveSystemAssistant::lives() < 1) {
    // As a tap on the map would: the level registry shows the page that says so.
    Log::Write("chipfall: no lives left to start level " + std::to_string(level) + "; they come back over time");
    Level::LoadLevel(level);
  } else if (LevelProfile::main != wanted->second) {
    if (LevelProfile::main && Slot::folder) {
      // The game's own start is already building its board; a second build would cross it.
      Log::Write("chipfall: level " + std::to_string(LevelProfile::main->level) + " was already being built; level " +
                 std::to_string(level) + " is not started");
    } else {
      // A start the game made itself is still waiting for its page to come in, and reads the
      // level only when it builds the board: it builds this one. Otherwise this starts it.
      LevelProfile::main = wanted->second;
      FieldAssistant::main->StartLevel();
    }
  }
  if (!open.empty() && UIAssistant::main) {
    // Over a started level's board once it is in play; otherwise over the first page.
    if (level != 0 && !choose)
      while (UIAssistant::main && UIAssistant::main->GetCurrentPage() != "Field") co_await NextFrame{};
    co_await WaitForSecondsRealtime{0.5f};
    while (CPanel::uiAnimation > 0) co_await NextFrame{};
    co_await NextFrame{};
    // A page by that name, else a panel (the overlays).
    const std::string before = UIAssistant::main->GetCurrentPage();
    UIAssistant::main->ShowPage(open);
    if (UIAssistant::main->GetCurrentPage() == before) UIAssistant::main->SetPanelVisible(open, true);
  }
  GameObject::Destroy(gameObject());
}
