// The page table: which panels each page shows, which pages keep the game clock running, and
// what each panel's buttons do where that needs nothing but the pages themselves.
#include "content/Pages.h"

#include <map>
#include <string>
#include <vector>

#include "content/BackKey.h"
#include "content/BoosterPages.h"
#include "content/EndPages.h"
#include "content/FieldHud.h"
#include "content/LevelListPages.h"
#include "content/PagePanels.h"
#include "content/SettingsPanel.h"
#include "content/Sounds.h"
#include "content/StorePage.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/CPanel.h"
#include "ui/GamePauseObject.h"
#include "session/SessionAssistant.h"
#include "ui/UIAssistant.h"

namespace {
// Carries the GamePauseObject: pages where play goes on list it, so the board, the time limit
// and the lives refill run there and stand still on "Pause", "NoMoreMoves" and "Store".
const std::string clockPanel = "GameClock";
// Left alone by every page switch: an overlay stays up until its own answer hides it.
const std::string overlayPanel = "NewVersion";
// Also an overlay, over the page it was opened from, so closing it leaves that page as it was.
const std::string settingsPanel = "Settings";

struct PanelDef {
  std::string name;
  PanelLook look;
  std::string title;
  std::vector<PanelButton> buttons;
};

struct PageDef {
  std::string name;
  std::vector<std::string> panels;
  bool runsClock;
  std::string soundtrack = "-";
  bool isDefault = false;
};

std::function<void()> Show(std::string page) {
  return [page] {
    if (UIAssistant::main) UIAssistant::main->ShowPage(page);
  };
}
std::function<void()> Back() {
  return [] {
    if (UIAssistant::main) UIAssistant::main->ShowPreviousPage();
  };
}
// A session action; the session ignores it when it does not apply (nothing to continue, no item).
std::function<void()> Session(void (SessionAssistant::*action)()) {
  return [action] {
    if (SessionAssistant::main) (SessionAssistant::main->*action)();
  };
}

// Buttons without a handler are bound by the behaviour that owns their action (the level start button,
// the rating and update prompts).
std::vector<PanelDef> Panels() {
  return {
      {"Field", PanelLook::Overlay, "", {}},
      {"LevelList", PanelLook::Overlay, "", {}},
      // Drawn over the play screen's display, which is still sliding out while it comes in.
      {"Loading", PanelLook::Screen, "", {}},
      {"LevelSelectedPopup", PanelLook::Popup, "Level",
       {{"PlayButton", "Play", {}}, {"CloseButton", "Close", Show("LevelList"), ButtonLook::Second}}},
      {"NotEnoughLives", PanelLook::Popup, "No lives left",
       {{"CloseButton", "Close", Show("LevelList"), ButtonLook::Second}}},
      {"TargetIsReached", PanelLook::Popup, "Target reached!", {}},
      // The titles say which limit ran out, so the end pages write them.
      {"NoMoreMoves", PanelLook::Popup, "",
       {{"AddExtraMovesButton", "+" + std::to_string(SessionAssistant::extraMoves) + " moves", Session(&SessionAssistant::AddExtraMoves)},
        {"AddExtraTimeButton", "+" + std::to_string(SessionAssistant::extraSeconds) + " seconds", Session(&SessionAssistant::AddExtraTime)},
        {"ContinueButton", "Give up", Session(&SessionAssistant::Continue), ButtonLook::Second}}},
      {"YouWin", PanelLook::Popup, "Level complete!",
       {{"NextLevelButton", "Next level", Session(&SessionAssistant::PlayNextLevel)},
        {"RestartButton", "Play again", Session(&SessionAssistant::RestartLevel), ButtonLook::Second},
        {"QuitButton", "Map", Session(&SessionAssistant::Quit), ButtonLook::Second}}},
      {"YouWinBestScore", PanelLook::Popup, "New best score!",
       {{"NextLevelButton", "Next level", Session(&SessionAssistant::PlayNextLevel)},
        {"RestartButton", "Play again", Session(&SessionAssistant::RestartLevel), ButtonLook::Second},
        {"QuitButton", "Map", Session(&SessionAssistant::Quit), ButtonLook::Second}}},
      {"YouLose", PanelLook::Popup, "Level failed",
       {{"RestartButton", "Try again", Session(&SessionAssistant::RestartLevel)},
        {"QuitButton", "Map", Session(&SessionAssistant::Quit), ButtonLook::Second}}},
      // Resume goes back to whatever the pause covered: the out-of-moves offer is still waiting for its answer.
      {"Pause", PanelLook::Popup, "Paused",
       {{"ResumeButton", "Resume", Back()},
        {"RestartButton", "Restart", Session(&SessionAssistant::RestartLevel), ButtonLook::Second},
        {"QuitButton", "Map", Session(&SessionAssistant::Quit), ButtonLook::Second}}},
      {"Store", PanelLook::Screen, "Store", {{"CloseButton", "Close", Back(), ButtonLook::Second}}},
      {"RateIt", PanelLook::Popup, "Enjoying Chipfall?",
       {{"RateItButton", "Rate it", {}},
        {"LaterButton", "Later", {}, ButtonLook::Second},
        {"NoThanksButton", "No, thanks", {}, ButtonLook::Second}}},
      {"QuitGame", PanelLook::Popup, "Leave the game?",
       {{"QuitButton", "Quit", [] { Application::Quit(); }}, {"StayButton", "Stay", Show("LevelList"), ButtonLook::Second}}},
      {settingsPanel, PanelLook::Popup, "Settings",
       {{"CloseButton", "Close", [] { ShowSettings(false); }, ButtonLook::Second}}},
      {overlayPanel, PanelLook::Popup, "A new version is out", {{"DownloadUpdateButton", "Update", {}}}},
      {clockPanel, PanelLook::Bare, "", {}},
  };
}

const std::vector<PageDef>& PageTable() {
  static const std::vector<PageDef> table = {
      {"Loading", {"Loading"}, true},
      {"Field", {"Field"}, true, Sounds::playMusic},
      {"LevelList", {"LevelList"}, true, Sounds::menuMusic, true},
      {"LevelSelectedPopup", {"LevelList", "LevelSelectedPopup"}, true},
      {"NotEnoughLives", {"LevelList", "NotEnoughLives"}, true},
      {"TargetIsReached", {"Field", "TargetIsReached"}, true},
      {"NoMoreMoves", {"Field", "NoMoreMoves"}, false},
      {"YouWin", {"YouWin"}, true},
      {"YouWinBestScore", {"YouWinBestScore"}, true},
      {"YouLose", {"YouLose"}, true},
      {"Pause", {"Pause"}, false},
      {"Store", {"Store"}, false},
      {"RateIt", {"LevelList", "RateIt"}, true},
      {"QuitGame", {"LevelList", "QuitGame"}, true},
  };
  return table;
}
}  // namespace

UIAssistant* BuildPages() {
  GameObject* root = GameObject::Create("UI");
  root->AddComponent<Canvas>();
  auto* assistant = root->AddComponent<UIAssistant>();

  std::map<std::string, CPanel*> byName;
  for (const PanelDef& def : Panels())
    byName[def.name] = CreatePanel(&root->transform, def.name, def.look, def.title, def.buttons);
  byName[clockPanel]->gameObject()->AddComponent<GamePauseObject>();
  BuildFieldHud(byName.at("Field")->gameObject());
  BuildLevelListPages(byName);
  BuildEndPages(byName);
  BuildStorePage(byName.at("Store"));
  BuildSettingsPanel(byName.at(settingsPanel));
  // Under the store button: the header row is full from the lives box to the seeds.
  AddSettingsCog(byName.at("LevelList")->gameObject(), {1, 1}, {-44, -112}, 64);
  WireBackKey(byName);

  for (const PageDef& def : PageTable()) {
    UIAssistant::Page page;
    page.name = def.name;
    for (const std::string& name : def.panels) page.panels.emplace_back(byName.at(name));
    if (def.runsClock) page.panels.emplace_back(byName.at(clockPanel));
    page.ignoring_panels.emplace_back(byName.at(overlayPanel));
    page.ignoring_panels.emplace_back(byName.at(settingsPanel));
    page.soundtrack = def.soundtrack;
    page.default_page = def.isDefault;
    assistant->pages.push_back(std::move(page));
  }
  BuildBoosterPages(&root->transform, *assistant, byName.at("Field"), byName.at(clockPanel), byName.at(overlayPanel));
  return assistant;
}
