// The back key's place on every page: which button each panel's back key clicks, and the question on
// the level list before the game is left.
#pragma once

#include <map>
#include <string>

class CPanel;
class GameObject;

// Adds the back key to the way-back button of each panel that has one.
void WireBackKey(const std::map<std::string, CPanel*>& panels);
// Makes a button object answer the back key (a page built elsewhere uses it for its own way back).
void AddBackKey(GameObject* button);
