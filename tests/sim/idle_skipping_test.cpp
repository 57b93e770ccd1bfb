// Sleeping refill: the bot plays the same levels with sleepers skipped and with every component stepped,
// and both runs must match frame for frame. A sleeper left asleep while it had work would part them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Bot.h"
#include "board/LevelFile.h"
#include "engine/core/Scene.h"

namespace {
LevelProfile ReadLevel(const std::string& name) {
  std::ifstream in(std::string(CHIPFALL_CONTENT_DIR) + "/levels/" + name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LevelProfile level;
  std::vector<std::string> errors;
  EXPECT_TRUE(ParseLevelText(text, name, level, errors)) << (errors.empty() ? "" : errors[0]);
  level.level = 1;
  return level;
}

BotRun Play(const LevelProfile& level, uint32_t seed, bool skip) {
  Scene::SetIdleSkipping(skip);
  BotRun run = PlayLevel(level, seed, BotKind::Best);
  Scene::SetIdleSkipping(true);
  return run;
}
}  // namespace

// Diagonal slides, generators under blockers, sideways gravity with teleports, sugar drops and weed.
TEST(IdleSkipping, LevelsPlayTheSameWithSleepersSteppedOrSkipped) {
  for (const char* name : {"005.json", "006.json", "008.json", "010.json", "011.json"}) {
    LevelProfile level = ReadLevel(name);
    BotRun skipped = Play(level, 4, true), stepped = Play(level, 4, false);
    EXPECT_EQ(skipped.scenario, stepped.scenario) << name;
    EXPECT_EQ(skipped.finalSnapshot, stepped.finalSnapshot) << name;
    EXPECT_EQ(skipped.result, stepped.result) << name;
  }
}
