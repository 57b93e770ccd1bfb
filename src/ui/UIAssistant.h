// The interface's singleton: switches named pages of panels, tells subscribers when a page was
// shown or the screen changed size, and holds the game clock still while no GamePauseObject is
// enabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/CPanel.h"
#include "ui/Notification.h"

class UIAssistant : public Component {
 public:
  using Action = std::function<void()>;

  // Authored: a named set of panels to show; every other panel is hidden unless ignored.
  struct Page {
    std::string name;
    std::vector<Ref<CPanel>> panels;
    std::vector<Ref<CPanel>> ignoring_panels;  // left as they are by the switch
    std::string soundtrack = "-";  // "-" keeps the music playing
    bool default_page = false;  // shown when the interface starts
  };

  static inline UIAssistant* main = nullptr;
  static Notification<> onScreenResize;
  // Fired with the page's name after each actual page change.
  static Notification<const std::string&> onShowPage;

  float timeScale = 1;  // the time scale while the game clock runs
  std::vector<Ref<GameObject>> UImodules;  // further subtrees searched for panels
  Vector2 screenSize;  // pixels, as last seen
  std::vector<Ref<CPanel>> panels;  // collected at the start step
  std::vector<Page> pages;
  std::string currentPage;
  std::string previousPage;

  // Unknown names do nothing. A change asked for while any panel animates is dropped, not
  // queued: callers that must not lose it wait for CPanel::uiAnimation to reach 0 first.
  void ShowPage(const std::string& page_name) { ShowPage(page_name, false); }
  void ShowPage(const std::string& page_name, bool immediate);
  void ShowPage(const Page& page, bool immediate);
  void ShowPreviousPage() { ShowPage(previousPage); }
  // For overlays: neither the current page nor the notification changes.
  void SetPanelVisible(const std::string& panel_name, bool visible, bool immediate = false);
  void HideAll();
  // Holds until the next frame step, which sets the time scale again.
  void SetPause(bool p);
  const std::string& GetCurrentPage() const { return currentPage; }
  void ArraysConvertation();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine ShowDefaultPage();
};
