// What a level asks of the player, as a designer names it: every mechanic it uses, and the one it brings in.
#pragma once

#include <string>
#include <vector>

#include "board/LevelProfile.h"

// Every mechanic the level uses, in the fixed order of MechanicNames(): its target first, then time limits,
// jelly layers, blockers, stones, board shape, gravity, teleports, special pieces, colours and board size.
std::vector<std::string> LevelMechanics(const LevelProfile& level);
const std::vector<std::string>& MechanicNames();

struct MechanicLabel {
  std::string text;
  bool isNew = false;  // the level brings in `text`; otherwise it names what the level combines
};

// Per level in play order: the first of its mechanics that no earlier level uses; for a level that brings in
// nothing new, the two mechanics it uses that came in last ("weed + teleports"), holes only when alone.
std::vector<MechanicLabel> LabelMechanics(const std::vector<const LevelProfile*>& levels);
