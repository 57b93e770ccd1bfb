// The booster controls as content: the tool buttons of the play screen and the start-up toggles of the
// level popup, each with its item's icon and a badge with the count, or a "+" when none is owned.
#pragma once

class GameObject;

// Under the play screen's display: a row under the board in portrait, under the side column in landscape.
void BuildBoosterButtons(GameObject* hud);
// Into the level popup's box, between the best score and the buttons, which it puts side by side.
void BuildStartUpToggles(GameObject* box);
