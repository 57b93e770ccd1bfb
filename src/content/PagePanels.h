// Building blocks of the interface content: a hidden panel object with its show and hide clips,
// a title and a column of buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CPanel;
class Transform;

enum class PanelLook {
  Overlay,  // full screen, no background, so the board or the map behind takes the taps
  Screen,   // full screen and opaque
  Popup,    // a box over a dimmed screen
  Bare,     // nothing to see and no clips (the game-clock marker)
};

struct PanelButton {
  std::string name;   // the button's object name
  std::string label;
  std::function<void()> onClick;  // empty: bound later by the behaviour that owns the action
};

// The panel starts inactive; the full-screen looks slide, popups scale.
CPanel* CreatePanel(Transform* parent, const std::string& name, PanelLook look, const std::string& title,
                    const std::vector<PanelButton>& buttons);
