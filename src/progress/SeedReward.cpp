// The seeds a win earns.
#include "progress/SeedReward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/LevelProfile.h"
#include "progress/UserProfile.h"
#include "ui/StarType.h"

// Counting stars from the better of the two scores makes a worse replay pay nothing; rising from
// one star to three pays (3 - 1) * 20 = 40.
int SeedReward::ForWin(const LevelProfile& level, int best, int score) {
  const int before = StarsReached(level, best);
  const int after = StarsReached(level, std::max(best, score));
  return after > before ? (after - before) * seedsPerStar : 0;
}

int SeedReward::Pay(UserProfile& profile, const LevelProfile& level, int score) {
  const int held = profile.Item(ItemId::seed);
  // Summed in 64 bits so the cap applies before narrowing: holding 2147483640 and earning 20 pays
  // only 7.
  const int64_t raised =
      std::min<int64_t>(int64_t{held} + ForWin(level, profile.GetScore(level.level), score), std::numeric_limits<int32_t>::max());
  const int paid = static_cast<int>(raised - held);
  if (paid > 0) profile.Item(ItemId::seed, static_cast<int>(raised));
  return paid;
}
