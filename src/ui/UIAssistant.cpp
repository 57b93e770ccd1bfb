// Page switching, panel collection, the two notifications and the game clock.
#include "ui/UIAssistant.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ui/AudioAssistant.h"
#include "ui/GamePauseObject.h"

Notification<> UIAssistant::onScreenResize;
Notification<const std::string&> UIAssistant::onShowPage;

namespace {
const bool resetHooked = Scene::AddResetHook([] {
  UIAssistant::main = nullptr;
  UIAssistant::onScreenResize.Clear();
  UIAssistant::onShowPage.Clear();
});

bool Holds(const std::vector<Ref<CPanel>>& list, const CPanel* panel) {
  return std::any_of(list.begin(), list.end(), [panel](const Ref<CPanel>& p) { return p == panel; });
}

Vector2 CurrentScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }
}  // namespace

void UIAssistant::Awake() {
  main = this;
  screenSize = CurrentScreenSize();
}

void UIAssistant::Start() {
  ArraysConvertation();
  StartRoutine(ShowDefaultPage());
}

void UIAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

// Every page change writes the profile, which is loaded at its own start step: waiting one frame
// puts the first page after every start step of the scene, whatever order they run in.
Routine UIAssistant::ShowDefaultPage() {
  co_await NextFrame{};
  if (!currentPage.empty()) co_return;  // someone chose a page meanwhile; that one stands
  auto it = std::find_if(pages.begin(), pages.end(), [](const Page& p) { return p.default_page; });
  if (it != pages.end()) ShowPage(*it, true);
}

void UIAssistant::ArraysConvertation() {
  panels.clear();
  auto collect = [this](const GameObject* root) {
    for (CPanel* panel : root->GetComponentsInChildren<CPanel>(true)) panels.emplace_back(panel);
  };
  collect(gameObject());
  for (const Ref<GameObject>& module : UImodules)
    if (GameObject* root = module.Get()) collect(root);
}

void UIAssistant::ShowPage(const std::string& page_name, bool immediate) {
  auto it = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.name == page_name; });
  if (it != pages.end()) ShowPage(*it, immediate);
}

void UIAssistant::ShowPage(const Page& page, bool immediate) {
  if (CPanel::uiAnimation >= 1) return;
  if (currentPage == page.name) return;
  // A copy: panels' enable hooks and the subscribers may reach back into the page list.
  const Page target = page;
  previousPage = currentPage;
  currentPage = target.name;
  for (size_t i = 0; i < panels.size(); ++i) {
    CPanel* panel = panels[i].Get();
    if (!panel) continue;
    if (Holds(target.panels, panel))
      panel->SetVisible(true, immediate);
    else if (!Holds(target.ignoring_panels, panel))
      panel->SetVisible(false, immediate);
  }
  onShowPage.Invoke(target.name);
  AudioAssistant* audio = AudioAssistant::main;
  if (audio && target.soundtrack != "-" && audio->currentTrack != target.soundtrack) audio->PlayMusic(target.soundtrack);
}

void UIAssistant::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
  for (const Ref<CPanel>& ref : panels) {
    CPanel* panel = ref.Get();
    if (panel && panel->gameObject()->name() == panel_name) {
      panel->SetVisible(visible, immediate);
      return;
    }
  }
}

void UIAssistant::HideAll() {
  for (size_t i = 0; i < panels.size(); ++i)
    if (CPanel* panel = panels[i].Get()) panel->SetVisible(false, false);
}

void UIAssistant::SetPause(bool p) { Time::timeScale = p ? 0 : timeScale; }

void UIAssistant::Update() {
  Vector2 now = CurrentScreenSize();
  if (now.x != screenSize.x || now.y != screenSize.y) {
    screenSize = now;
    onScreenResize.Invoke();
  }
  Time::timeScale = GamePauseObject::activeObjectsCount != 0 ? timeScale : 0;
}
