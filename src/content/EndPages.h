// The pages between and around levels: "Loading", "TargetIsReached", "NoMoreMoves", "YouWin",
// "YouWinBestScore", "YouLose" and "Pause".
#pragma once

#include <map>
#include <string>

class CPanel;
class GameObject;

// Fills the panels of those pages (created with their titles and buttons by the page table).
void BuildEndPages(const std::map<std::string, CPanel*>& panels);

// The pages around play, filled by BuildEndPages; each takes its panel's content object.
void BuildLoadingPage(GameObject* panel);
void BuildTargetReachedPage(GameObject* box);
void BuildPausePage(GameObject* box);
