// The curve command as a program: a small seeded run over every shipped level, worker-count independence,
// the chart, bad input; and the bots' choice of move.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "BotMove.h"
#include "SimRunner.h"

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {
const std::string kLevels = std::string(CHIPFALL_CONTENT_DIR) + "/levels";

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<json> LevelsByNumber(const json& report) {
  std::vector<json> levels(1);
  for (const json& level : report["levels"]) levels.push_back(level);
  return levels;
}
}  // namespace

// One run a level, by the casual bot (the soak plays every level with the best one): the CI machine may have
// two cores and an unoptimised sanitizer build, where a run costs most of a second.
TEST(Curve, ASmallSeededRunOverEveryShippedLevelEndsWithFiguresInRangeAndItsChart) {
#ifdef __SANITIZE_ADDRESS__
  // There sixty runs take most of a minute on two cores. The soak plays every shipped level under the
  // sanitizer, and the curve's own code (workers, pipes, figures) runs under it in the tests below.
  GTEST_SKIP() << "played in the optimised build only";
#endif
  fs::path jsonFile = TempSimFile("curve"), svgFile = TempSimFile("curve-svg");
  SimResult r = RunSimArgs("curve '" + kLevels + "' --runs 1 --seed 7 --bot casual --json '" + jsonFile.string() + "' --svg '" +
                           svgFile.string() + "'");
  json report = json::parse(ReadText(jsonFile), nullptr, false);
  std::string svg = ReadText(svgFile);
  fs::remove(jsonFile);
  fs::remove(svgFile);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  ASSERT_TRUE(report.is_object());
  EXPECT_NE(r.out.find("runs in"), std::string::npos) << r.out;
  EXPECT_EQ(report["bots"], json({"casual"}));

  std::vector<json> levels = LevelsByNumber(report);
  ASSERT_GE(levels.size(), 13u) << "the starter levels at least";
  for (size_t n = 1; n < levels.size(); ++n) {
    const json& level = levels[n];
    EXPECT_EQ(level["level"], n);
    {
      const json& f = level["bots"]["casual"];
      EXPECT_EQ(f["stuck"], 0) << level;
      for (const char* share : {"winRate", "threeStarShare"}) {
        EXPECT_GE(f[share].get<double>(), 0) << level;
        EXPECT_LE(f[share].get<double>(), 1) << level;
      }
      EXPECT_LE(f["meanStars"].get<double>(), 3) << level;
      ASSERT_EQ(f["scoreDeciles"].size(), 11u) << level;
      EXPECT_LE(f["scoreDeciles"][0], f["scoreDeciles"][10]) << level;
    }
  }

  // Levels the casual bot wins nearly every time over hundreds of seeds, on moves with a goal.
  for (int number : {3, 10}) {
    const json& casual = levels[number]["bots"]["casual"];
    EXPECT_EQ(casual["winRate"], 1.0) << number;
    EXPECT_GE(casual["meanStars"].get<double>(), 1) << number;
  }
  // Level 3 is won with about ten of its 25 moves left, counted before the finishing bonus spends them.
  EXPECT_GT(levels[3]["bots"]["casual"]["meanLeft"].get<double>(), 0);
  EXPECT_LT(levels[3]["bots"]["casual"]["meanLeft"].get<double>(), 25);
  const std::map<int, std::string> brings = {
      {2, "time limit"}, {3, "jelly"}, {5, "sugar drops"}, {10, "weed"}, {11, "sideways"}};
  for (const auto& [number, mechanic] : brings) {
    EXPECT_EQ(levels[number]["mechanic"], mechanic) << number;
    EXPECT_EQ(levels[number]["new"], true) << number;
  }

  // The chart: the bot's line, every level's number and mechanic, the winnable floor.
  ASSERT_EQ(svg.rfind("<svg", 0), 0u) << svg.substr(0, 200);
  size_t lines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u);
  for (size_t n = 1; n < levels.size(); ++n) {
    EXPECT_NE(svg.find(">" + std::to_string(n) + "</text>"), std::string::npos) << n;
    EXPECT_NE(svg.find(">" + levels[n]["mechanic"].get<std::string>() + "</text>"), std::string::npos) << n;
  }
  EXPECT_NE(svg.find("35 %"), std::string::npos);
}

TEST(Curve, TheFiguresDoNotDependOnTheNumberOfWorkers) {
  std::string levels = "'" + kLevels + "/003.json' '" + kLevels + "/011.json'";
  std::string reports[2];
  int jobs[2] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    fs::path file = TempSimFile("curve-jobs");
    SimResult r = RunSimArgs("curve " + levels + " --runs 1 --bot best,casual --jobs " + std::to_string(jobs[i]) +
                             " --json '" + file.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    reports[i] = ReadText(file);
    fs::remove(file);
  }
  EXPECT_FALSE(reports[0].empty());
  EXPECT_EQ(reports[0], reports[1]);
}

TEST(Curve, BadInputExitsWithTwoBeforeAnyRun) {
  const std::string level = "'" + kLevels + "/001.json'";
  const std::string bad[] = {
      "curve",
      "curve /no/such/level.json",
      "curve " + level + " --runs 0",
      "curve " + level + " --runs",
      "curve " + level + " --jobs 0",
      "curve " + level + " --bot clever",
      "curve " + level + " --bot best,best",
      "curve " + level + " --bot best,",
      "curve " + level + " --json /no/such/folder/curve.json",
      "curve " + level + " --svg /no/such/folder/curve.svg",
      "curve " + level + " --colour",
  };
  for (const std::string& args : bad) {
    SimResult r = RunSimArgs(args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.out.find("runs in"), std::string::npos) << args;
  }
}

namespace {
std::vector<SessionAssistant::Move> Moves(const std::vector<int>& potencials) {
  std::vector<SessionAssistant::Move> moves;
  for (size_t i = 0; i < potencials.size(); ++i) {
    SessionAssistant::Move m;
    m.fromX = static_cast<int>(i);
    m.toX = m.fromX + 1;
    m.potencial = potencials[i];
    moves.push_back(m);
  }
  return moves;
}

// How often each move is picked over many draws.
std::vector<double> PickShares(BotKind kind, const std::vector<SessionAssistant::Move>& moves, int draws) {
  std::mt19937 rng(11);
  std::vector<double> shares(moves.size());
  for (int i = 0; i < draws; ++i) shares[static_cast<size_t>(PickMove(moves, kind, rng).fromX)] += 1.0 / draws;
  return shares;
}
}  // namespace

TEST(BotMove, EachBotPicksWithItsDesignedFrequencies) {
  // Two best moves (1 and 3, tied), then 5; the casual bot ranks ties in search order.
  const std::vector<SessionAssistant::Move> moves = Moves({5, 9, 1, 9, 3, 7});
  const int draws = 60000;
  const double any = 0.25 / 6;  // one move in four is any move
  struct Case {
    BotKind kind;
    std::vector<double> expected;
  } cases[] = {
      {BotKind::Best, {0, 0.5, 0, 0.5, 0, 0}},
      {BotKind::Random, std::vector<double>(6, 1.0 / 6)},
      {BotKind::Casual, {any, any + 0.75 * 3 / 6, any, any + 0.75 * 2 / 6, any, any + 0.75 * 1 / 6}},
  };
  for (const Case& c : cases) {
    std::vector<double> shares = PickShares(c.kind, moves, draws);
    for (size_t i = 0; i < moves.size(); ++i)
      EXPECT_NEAR(shares[i], c.expected[i], 0.012) << BotKindName(c.kind) << " move " << i;
  }
  // One move leaves no choice; fewer than three good moves share the weights among those there are.
  std::mt19937 rng(3);
  for (BotKind kind : {BotKind::Best, BotKind::Random, BotKind::Casual})
    EXPECT_EQ(PickMove(Moves({4}), kind, rng).fromX, 0);
  std::vector<double> two = PickShares(BotKind::Casual, Moves({2, 8}), draws);
  EXPECT_NEAR(two[1], 0.125 + 0.75 * 3 / 5, 0.012);
}

TEST(BotMove, BotNamesReadBack) {
  for (BotKind kind : {BotKind::Best, BotKind::Random, BotKind::Casual})
    EXPECT_EQ(BotKindFromName(BotKindName(kind)), kind);
  EXPECT_FALSE(BotKindFromName("Best").has_value());
  EXPECT_FALSE(BotKindFromName("").has_value());
}
