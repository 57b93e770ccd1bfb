// The two popups a level button opens over the level list: "LevelSelectedPopup", which presents the chosen
// level before it starts, and "NotEnoughLives", which says when the next life comes.
#pragma once

class CPanel;

// Real seconds between refreshes of the lives labels; the refill timer reads whole seconds.
inline constexpr float livesLabelRefresh = 0.25f;

// Each fills its panel's box around the title and buttons the page table gave it; a missing panel is skipped.
void BuildLevelSelectedPopup(CPanel* panel);
void BuildNotEnoughLives(CPanel* panel);
