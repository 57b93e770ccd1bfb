// The menu pages: the "LevelList" level map with the lives and stars, the
// lives count and refill timer, the "LevelSelectedPopup" that shows a level before it starts, and
// "NotEnoughLives".
#pragma once

#include <map>
#include <string>

class CPanel;

// Fills the panels of those pages (created empty or with their buttons by the page table).
void BuildLevelListPages(const std::map<std::string, CPanel*>& panels);
