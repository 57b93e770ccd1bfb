// The scenario runner as a program: its output format, and a started level as a player finds it.
#include <gtest/gtest.h>

#include <unistd.h>

#include "SimRunner.h"

using json = nlohmann::json;

TEST(ScenarioRun, A9x9LevelStartsAndComesToRestFull) {
  json scenario = {{"seed", 5},
                   {"level", {{"width", 9}, {"height", 9}, {"moveCount", 20}}},
                   {"actions", {{{"do", "start"}}, {{"do", "idle"}}, {{"do", "snapshot"}, {"label", "rest"}}}}};
  SimResult r = RunSim("run", scenario);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Checked before indexing, because operator[] on a non-const json object adds a missing key as
  // null instead of failing.
  ASSERT_TRUE(r.json.contains("snapshots")) << r.out;
  const json& s = r.json["snapshots"][0];
  EXPECT_EQ(s["label"], "rest");
  EXPECT_FALSE(s.contains("timeout"));
  EXPECT_EQ(s["session"]["isPlaying"], true);
  EXPECT_EQ(s["session"]["gravity"], 0);
  // 9 x 9 cells. Without this count an empty list would pass the loop below, which checks nothing
  // when there are no cells.
  ASSERT_EQ(s["cells"].size(), 81u);
  for (const json& cell : s["cells"]) EXPECT_FALSE(cell["chip"].is_null()) << cell.dump();
  EXPECT_EQ(s["page"], "Field");
  EXPECT_GT(r.json["frames"].get<int>(), 0);
}

TEST(ScenarioRun, TheSameSeedGivesTheSameBoard) {
  json scenario = {{"seed", 9},
                   {"level", {{"width", 6}, {"height", 6}}},
                   {"actions", {{{"do", "start"}}, {{"do", "idle"}}, {{"do", "snapshot"}}}}};
  // Two separate runs of one scenario, so the boards can agree only if the deal depends on nothing
  // that differs between runs.
  SimResult a = RunSim("run", scenario), b = RunSim("run", scenario);
  ASSERT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.json["snapshots"][0]["cells"], b.json["snapshots"][0]["cells"]);
}

TEST(ScenarioRun, BadScenariosExitWithTwo) {
  // Among the less obvious entries, width 13 is one more than the 12 columns that the range 0 to
  // 11 allows, the screen lacks its height, the second booster names no item and the first tap has
  // no y.
  const json bad[] = {
      {{"actions", {{{"do", "jump"}}}}},
      {{"level", {{"width", 13}}}},
      {{"seed", -1}},
      {{"screen", {1080}}},
      {{"actions", {{{"do", "start"}}}}},  // no level to start
      {{"colour", 1}},
      {{"actions", {{{"do", "booster"}, {"item", "hammer"}}}}},  // no booster button of that item
      {{"actions", {{{"do", "booster"}}}}},
      {{"actions", {{{"do", "tap"}, {"x", 2}}}}},
      {{"actions", {{{"do", "tap"}, {"x", 2}, {"y", -1}}}}},
  };
  // EXPECT rather than ASSERT lets the remaining scenarios run after a failure, and the dump tells
  // which one was accepted.
  for (const json& scenario : bad) EXPECT_EQ(RunSim("run", scenario).exitCode, 2) << scenario.dump();
}
