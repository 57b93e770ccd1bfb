// Which button is each page's way back. The level list has no button for it: the key asks "QuitGame"
// there, whose "Stay" is in turn its way back.
#include "content/BackKey.h"

#include "content/PagePanels.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/AndroidBackButton.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
struct WayBack {
  const char* panel;
  const char* button;
};
// The end pages go to the map; the offer's way out is giving up, as its Close would be.
const WayBack waysBack[] = {
    {"LevelSelectedPopup", "CloseButton"}, {"NotEnoughLives", "CloseButton"}, {"NoMoreMoves", "ContinueButton"},
    {"YouWin", "QuitButton"},               {"YouWinBestScore", "QuitButton"}, {"YouLose", "QuitButton"},
    {"Pause", "ResumeButton"},              {"Store", "CloseButton"},          {"RateIt", "LaterButton"},
    {"QuitGame", "StayButton"},              {"Settings", "CloseButton"},
};

GameObject* FindButton(GameObject* root, const char* name) {
  if (!root) return nullptr;
  if (root->name() == name && root->GetComponent<Button>()) return root;
  for (int i = 0; i < root->transform.childCount(); ++i)
    if (GameObject* found = FindButton(root->transform.GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

// An unseen button on the level list: the key asks before the game is left.
void AddQuitQuestion(CPanel* levelList) {
  if (!levelList) return;
  GameObject* go = PanelNode(levelList->gameObject(), "QuitOnBack", {0, 0}, {0, 0}, {0, 0});
  go->AddComponent<Button>()->onClick.AddListener([] {
    if (UIAssistant::main && UIAssistant::main->GetCurrentPage() == "LevelList") UIAssistant::main->ShowPage("QuitGame");
  });
  AddBackKey(go);
}
}  // namespace

void AddBackKey(GameObject* button) {
  if (button && button->GetComponent<Button>() && !button->GetComponent<AndroidBackButton>())
    button->AddComponent<AndroidBackButton>();
}

void WireBackKey(const std::map<std::string, CPanel*>& panels) {
  for (const WayBack& way : waysBack)
    if (auto it = panels.find(way.panel); it != panels.end() && it->second)
      AddBackKey(FindButton(it->second->gameObject(), way.button));
  if (auto it = panels.find("LevelList"); it != panels.end()) AddQuitQuestion(it->second);
}
