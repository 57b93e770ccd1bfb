// The three stars of a level and the score each of them asks for.
#pragma once

#include "board/LevelProfile.h"

enum class StarType { First = 0, Second = 1, Third = 2 };

// The level's score for that star; 0 for a value outside the three.
inline int StarScore(const LevelProfile& level, StarType star) {
  switch (star) {
    case StarType::First: return level.firstStarScore;
    case StarType::Second: return level.secondStarScore;
    case StarType::Third: return level.thirdStarScore;
  }
  return 0;
}

// How many of the level's three stars a score reaches (0 to 3).
inline int StarsReached(const LevelProfile& level, int score) {
  int stars = 0;
  for (StarType star : {StarType::First, StarType::Second, StarType::Third})
    if (score >= StarScore(level, star)) stars++;
  return stars;
}
