// The bot commands as programs: a recorded run replays to the same end, bad input, and a short soak of
// every shipped level, which fails the build when a level locks up or ends unclean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SimRunner.h"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {
const std::string kLevel = std::string(CHIPFALL_CONTENT_DIR) + "/levels/001.json";

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}
}  // namespace

TEST(Play, ARecordedRunReplaysToTheSameFinalSnapshot) {
  fs::path record = TempSimFile("record");
  SimResult played = RunSimArgs("play '" + kLevel + "' --seed 4 --json --record '" + record.string() + "'");
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const json& run = played.json["runs"][0];
  EXPECT_TRUE(run["result"] == "YouWin" || run["result"] == "YouWinBestScore" || run["result"] == "YouLose") << run;
  EXPECT_GT(run["moves"].get<int>(), 0);

  json scenario = ReadJson(record);
  fs::remove(record);
  ASSERT_TRUE(scenario.is_object());
  SimResult replayed = RunSim("run", scenario);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  const json& last = replayed.json["snapshots"].back();
  EXPECT_EQ(last["page"], run["result"]);
  // The whole snapshot: session, every slot, the objects, the sounds of the run.
  EXPECT_EQ(last, run["snapshot"]);
}

TEST(Play, BadInputExitsWithTwo) {
  fs::path badLevel = TempSimFile("level");
  std::ofstream(badLevel) << R"({"width": 13})";
  const std::string level = "'" + kLevel + "'";
  const std::string bad[] = {
      "play /no/such/level.json",
      "play '" + badLevel.string() + "'",
      "play",
      "play " + level + " --runs 0",
      "play " + level + " --seed -3",
      "play " + level + " --bot clever",
      "play " + level + " --runs",
      "play " + level + " --colour",
      "play " + level + " --runs 2 --record /tmp/x.json",  // a record holds one run
      "play " + level + " --record /no/such/folder/run.json",
      "soak /no/such/level.json --runs 3",
  };
  for (const std::string& args : bad) EXPECT_EQ(RunSimArgs(args).exitCode, 2) << args;
  fs::remove(badLevel);
}

TEST(Soak, EveryShippedLevelEndsCleanForAFewSeeds) {
  SimResult r = RunSimArgs("soak " + std::string(CHIPFALL_CONTENT_DIR) + "/levels/*.json --runs 3");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("no failures"), std::string::npos) << r.out;
}
