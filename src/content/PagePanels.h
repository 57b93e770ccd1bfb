// Building blocks of the interface content: a hidden panel object with its show and hide clips,
// a title and a column of buttons, and the small pieces that pages add inside them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class AnimationClip;
class CPanel;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

enum class PanelLook {
  Overlay,  // full screen, no background, so the board or the map behind takes the taps
  Screen,   // full screen and opaque
  Popup,    // a box over a dimmed screen
  Bare,     // nothing to see and no clips (the game-clock marker)
};

enum class ButtonLook {
  Main,    // the action the page is there for: warm and bright
  Second,  // the way back or out: quieter
};

struct PanelButton {
  std::string name;   // the button's object name
  std::string label;
  std::function<void()> onClick;  // empty: bound later by the behaviour that owns the action
  ButtonLook look = ButtonLook::Main;
};

// The interface palette beyond plain white.
namespace PanelColour {
inline constexpr Color soft{0.80f, 0.77f, 0.93f, 1};  // second lines and captions
inline constexpr Color gold{1.00f, 0.80f, 0.25f, 1};  // stars, records, celebration
inline constexpr Color mainButton{1.00f, 0.60f, 0.26f, 1};
inline constexpr Color secondButton{0.47f, 0.42f, 0.72f, 1};  // also small round switches
}  // namespace PanelColour

// Canvas units of a popup's box and of its buttons, for pages that lay out their own content.
inline constexpr Vector2 popupSize{460, 620};
inline constexpr Vector2 buttonSize{340, 88};
inline constexpr float buttonPitch = 104;
inline constexpr float buttonMargin = 40;  // below the lowest button

// The panel starts inactive; the full-screen looks slide, popups scale. Buttons stand in a column
// at the bottom of the box (popups) or the screen, in the order given, the last one lowest; a
// popup's title and buttons are children of its "Box".
CPanel* CreatePanel(Transform* parent, const std::string& name, PanelLook look, const std::string& title,
                    const std::vector<PanelButton>& buttons);

// Puts two buttons of a column side by side in one row, the first on the left (`row` 0 is the lowest),
// at a size that fits both in the column's width.
void PairButtons(GameObject* container, const char* left, const char* right, int row);

// Where a popup's content goes: its "Box", or the panel itself for the other looks.
GameObject* PanelContent(CPanel* panel);
// The centre of button `index` of `count` in the column, above the bottom edge of its container.
float ButtonY(int index, int count);

// A direct child by name, or null (also for a null parent).
GameObject* PanelChild(GameObject* parent, const char* name);
// Moves a direct child of `parent` to a new place (offset from its anchor), keeping its size.
void MoveChild(GameObject* parent, const char* name, Vector2 position);

// A child anchored at one point of its parent, offset by `position`, of `size` canvas units.
GameObject* PanelNode(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
// A child stretched over its parent.
GameObject* PanelFill(GameObject* parent, const std::string& name);
// Pictures and texts that never take a tap from the buttons around them.
Image* AddPicture(GameObject* go, const std::string& sprite, Color colour = Color::white());
Text* AddLabel(GameObject* go, const std::string& text, float size, Color colour = Color::white(),
               const char* font = "Comfortaa");
// A title in the panels' style, anchored to the top of its parent.
Text* AddHeadline(GameObject* parent, const std::string& text, Vector2 position, float size = 44);
// A player for one clip of the interface: runs in real time, so it moves while the game clock stands.
void AddClipPlayer(GameObject* go, std::shared_ptr<const AnimationClip> clip, bool playAutomatically);
