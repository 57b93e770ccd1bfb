// Seeds earned by play, so that the currency is never a dead end: every star a level gives for the first
// time (a best score that passes a star score it had not reached) pays seedsPerStar seeds, when the win
// is recorded. Replaying a level for stars it already gave pays nothing.
#pragma once

class LevelProfile;
class UserProfile;

struct SeedReward {
  static constexpr int seedsPerStar = 20;

  // The seeds a win with `score` earns on a level whose best score was `best`.
  static int ForWin(const LevelProfile& level, int best, int score);
  // Adds them to the profile's seeds (held at the count's limit) before the score is recorded; returns
  // what was added.
  static int Pay(UserProfile& profile, const LevelProfile& level, int score);
};
