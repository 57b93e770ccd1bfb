// What the level popup adds for a player new to a level: the goal's picture beside the goal sentence, and
// the level's tip (from its file) with a picture of what it is about.
#pragma once

#include <string>

class GameObject;
class LevelProfile;

// Both fill the popup's box; each is one call from the popup's builder.
void AddGoalPicture(GameObject* box);
void AddLevelTip(GameObject* box);

// The sprite shown for a level's goal, and for its tip: the level's rarest thing first.
std::string GoalPictureOf(const LevelProfile& level);
std::string TipPictureOf(const LevelProfile& level);
