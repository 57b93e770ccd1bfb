// The three tool pages as content: a strip that says what to do with a Cancel button, the tool component,
// and the tool's picture that goes to the chosen cell on the board.
#pragma once

#include <map>
#include <string>

class CPanel;
class Transform;
class UIAssistant;

namespace BoosterPages {
inline constexpr const char* spoon = "BoosterSpoon";
inline constexpr const char* finger = "BoosterFinger";
inline constexpr const char* hand = "BoosterHand";
}  // namespace BoosterPages

// Adds the panels under `root` and their pages to `assistant`. Play goes on under them (`clock`), the play
// screen stays up (`field`) and `overlay` is left as it is.
void BuildBoosterPages(Transform* root, UIAssistant& assistant, CPanel* field, CPanel* clock, CPanel* overlay);
