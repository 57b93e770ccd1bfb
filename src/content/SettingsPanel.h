// The settings panel ("Settings", an overlay over the map or the pause page) and the cog that opens it.
#pragma once

#include "engine/core/Math.h"

class CPanel;
class GameObject;

// Fills the panel made by the page table: music and effects, each a switch and a volume.
void BuildSettingsPanel(CPanel* panel);
// A round cog button under `parent`, anchored at `anchor` and offset by `position`, that opens the panel.
GameObject* AddSettingsCog(GameObject* parent, Vector2 anchor, Vector2 position, float size = 64);
// Shows or hides the panel over whatever page is up.
void ShowSettings(bool visible);
