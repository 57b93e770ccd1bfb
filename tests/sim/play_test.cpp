// The bot commands as programs: a recorded run replays to the same end, bad input, and a short soak of
// each shipped level, which fails the build when a level locks up or ends unclean.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

  // A level file played from its start through swaps to its end page, with the profile written.
  size_t swaps = 0;
  for (const json& action : scenario["actions"]) swaps += action["do"] == "swap";
  EXPECT_EQ(scenario["actions"][0]["do"], "start");
  EXPECT_EQ(swaps, static_cast<size_t>(run["moves"].get<int>()));
  const json& store = last["store"];
  for (const char* key : {"Profile_name", "Profile_current_level", "Profile_last_save", "Profile_next_live_time",
                          "Profile_inventory", "Profile_score"})
    EXPECT_TRUE(store.contains(key)) << key << " in " << store;
  if (run["result"] != "YouLose") {
    EXPECT_EQ(store["FirstPass"], 1);
    EXPECT_NE(store["Profile_score"].get<std::string>().find("1:"), std::string::npos) << store;
  }
}

TEST(Play, ARunWithStartUpBoostersEquipsThemOnThePopupAndReplays) {
  fs::path record = TempSimFile("record");
  SimResult played = RunSimArgs("play '" + kLevel + "' --seed 4 --json --boosters rainbow,ladybird --record '" +
                                record.string() + "'");
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const json& run = played.json["runs"][0];
  json scenario = ReadJson(record);
  fs::remove(record);
  SimResult replayed = RunSim("run", scenario);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
  EXPECT_EQ(replayed.json["snapshots"].back(), run["snapshot"]);
  // Each owned once, equipped, and spent by the board; the bag is empty again.
  const std::string inventory = run["snapshot"]["store"]["Profile_inventory"];
  EXPECT_NE(inventory.find("rainbow:0"), std::string::npos) << inventory;
  EXPECT_NE(inventory.find("ladybird:0"), std::string::npos) << inventory;
  EXPECT_EQ(run["snapshot"]["bag"], json::array());
  size_t presses = 0;
  for (const json& action : scenario["actions"]) presses += action["do"] == "booster";
  EXPECT_EQ(presses, 2u);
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
      "play " + level + " --boosters spoon",  // a tool, not a start-up booster
      "play " + level + " --boosters bombs,bombs",
      "play " + level + " --boosters ''",
  };
  for (const std::string& args : bad) EXPECT_EQ(RunSimArgs(args).exitCode, 2) << args;
  fs::remove(badLevel);
}

TEST(Play, ASoakFailsARunThatAShuffleGaveUpOn) {
  // No colour has three chips and nothing refills: no mix can make a move.
  fs::path hopeless = TempSimFile("hopeless");
  std::ofstream(hopeless) << R"({"width": 3, "height": 3, "chipCount": 5, "moveCount": 10,
    "layers": {"chip": ["112", "233", "445"], "generator": ["...", "...", "..."]}})";
  SimResult r = RunSimArgs("soak '" + hopeless.string() + "' --runs 1");
  fs::remove(hopeless);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("a shuffle gave up with 10 move(s) left"), std::string::npos) << r.out;
}

// One test per shipped level, so the runner can soak them side by side.
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(std::string(CHIPFALL_CONTENT_DIR) + "/levels"))
    if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  return files;
}

class Soak : public ::testing::TestWithParam<std::string> {};

// Under the sanitizers one seed a level: every level still runs there, at a third of the cost.
#ifdef __SANITIZE_ADDRESS__
constexpr const char* kSoakRuns = "1";
#else
constexpr const char* kSoakRuns = "3";
#endif

TEST_P(Soak, TheShippedLevelEndsCleanForAFewSeeds) {
  SimResult r = RunSimArgs("soak '" + std::string(CHIPFALL_CONTENT_DIR) + "/levels/" + GetParam() + "' --runs " +
                           kSoakRuns);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("no failures"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Soak, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
  std::string name = fs::path(info.param).stem().string();
  return "Level" + name;
});
