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

// One run of each bot per level: the CI machine may have two cores and a sanitizer build.
struct ShippedCurve {
  SimResult result;
  json report;
  std::string svg;
};

const ShippedCurve& Shipped() {
  static const ShippedCurve curve = [] {
    ShippedCurve c;
    fs::path jsonFile = TempSimFile("curve"), svgFile = TempSimFile("curve-svg");
    c.result = RunSimArgs("curve '" + kLevels + "' --runs 1 --seed 7 --json '" + jsonFile.string() + "' --svg '" +
                          svgFile.string() + "'");
    c.report = json::parse(ReadText(jsonFile), nullptr, false);
    c.svg = ReadText(svgFile);
    fs::remove(jsonFile);
    fs::remove(svgFile);
    return c;
  }();
  return curve;
}

const json& LevelEntry(int number) {
  for (const json& level : Shipped().report["levels"])
    if (level["level"] == number) return level;
  static const json none;
  return none;
}
}  // namespace

TEST(Curve, EveryShippedLevelEndsForBothBotsWithFiguresInRange) {
  const ShippedCurve& c = Shipped();
  ASSERT_EQ(c.result.exitCode, 0) << c.result.out;
  ASSERT_TRUE(c.report.is_object());
  EXPECT_EQ(c.report["bots"], json({"best", "casual"}));
  int expected = 1;
  for (const json& level : c.report["levels"]) {
    EXPECT_EQ(level["level"], expected++);
    for (const char* bot : {"best", "casual"}) {
      const json& f = level["bots"][bot];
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
  EXPECT_GE(expected, 13) << "the starter levels at least";
  // The table names every level.
  EXPECT_NE(c.result.out.find("runs in"), std::string::npos) << c.result.out;
}

TEST(Curve, EasyLevelsAreWonWithMovesLeftAndLevelsNameTheirMechanic) {
  // Levels the best bot wins every time over hundreds of seeds, on moves with a goal.
  for (int number : {3, 10}) {
    const json& best = LevelEntry(number)["bots"]["best"];
    EXPECT_EQ(best["winRate"], 1.0) << number;
    EXPECT_GT(best["meanLeft"].get<double>(), 0) << number;
    EXPECT_GE(best["meanStars"].get<double>(), 1) << number;
  }
  const std::map<int, std::string> brings = {
      {2, "time limit"}, {3, "jelly"}, {5, "sugar drops"}, {10, "weed"}, {11, "sideways"}};
  for (const auto& [number, mechanic] : brings) {
    EXPECT_EQ(LevelEntry(number)["mechanic"], mechanic) << number;
    EXPECT_EQ(LevelEntry(number)["new"], true) << number;
  }
}

TEST(Curve, TheChartHoldsALinePerBotAndEveryLevelWithItsMechanic) {
  const std::string& svg = Shipped().svg;
  ASSERT_EQ(svg.rfind("<svg", 0), 0u) << svg.substr(0, 200);
  size_t lines = 0;
  for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
  EXPECT_EQ(lines, 2u);
  for (const json& level : Shipped().report["levels"]) {
    EXPECT_NE(svg.find(">" + std::to_string(level["level"].get<int>()) + "</text>"), std::string::npos) << level;
    EXPECT_NE(svg.find(">" + level["mechanic"].get<std::string>() + "</text>"), std::string::npos) << level;
  }
  EXPECT_NE(svg.find("35 %"), std::string::npos);
}

TEST(Curve, TheFiguresDoNotDependOnTheNumberOfWorkers) {
  std::string levels = "'" + kLevels + "/003.json' '" + kLevels + "/007.json' '" + kLevels + "/011.json'";
  std::string reports[2];
  int jobs[2] = {1, 4};
  for (int i = 0; i < 2; ++i) {
    fs::path file = TempSimFile("curve-jobs");
    SimResult r = RunSimArgs("curve " + levels + " --runs 3 --bot casual,random --jobs " + std::to_string(jobs[i]) +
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
