// The play screen's heads-up display on the "Field" panel: moves or time, the score with its bar and
// stars, and the level's goal, across the top in portrait and down the left side in landscape.
#pragma once

class GameObject;

// Builds the display under the panel's object, laid out for both orientations; each layout shows only in
// its own.
void BuildFieldHud(GameObject* fieldPanel);
