// The difficulty curve: what each bot achieves on each level over many seeded runs, as a table, a JSON
// record and a chart.
#pragma once

#include <string>
#include <vector>

#include "LevelMechanic.h"

struct BotFigures {
  int runs = 0;
  int wins = 0;
  int stuck = 0;  // runs that reached no end page
  double winRate = 0;
  double meanStars = 0;
  double threeStarShare = 0;
  double meanLeft = 0;  // moves or seconds left when the goal was met, over the wins
  double meanScore = 0;
  std::vector<int> scoreQuantiles;  // final scores at 0 %, 10 %, ..., 100 % of the runs
};

struct CurveLevel {
  int number = 0;
  std::string path;
  MechanicLabel mechanic;
  std::string target;  // "score", "jelly", ...
  std::string limit;   // "25 moves" or "60 s"
  std::vector<BotFigures> bots;  // in the order of CurveReport::bots
  // Judged on the bot the curve is designed for (casual when played): clearly easier or harder than both
  // neighbours.
  bool relief = false;
  bool hard = false;
};

struct CurveReport {
  unsigned seed = 1;
  int runs = 0;
  std::vector<std::string> bots;
  std::vector<CurveLevel> levels;
};

// Marks relief and hard levels on `report` by the win rates of bot `botIndex`.
void MarkReliefAndHard(CurveReport& report, size_t botIndex);
std::string CurveSvg(const CurveReport& report);
