// The store through the scenario runner: the purchase action, the inventory in snapshots, and what bad
// purchases and a damaged stored inventory do (a log line, nothing lost).
#include <gtest/gtest.h>

#include <string>

#include "SimRunner.h"

using json = nlohmann::json;

namespace {
// The level list at rest, past the first win and the seed grant, with `inventory` stored; then `actions`.
json Scenario(const std::string& inventory, json actions) {
  json all = {{{"do", "frames"}, {"n", 3}}};
  for (json& a : actions) all.push_back(std::move(a));
  return {{"seed", 3},
          {"level", {{"width", 6}, {"height", 6}}},
          {"store", {{"FirstPass", 1}, {"Lunched", 1}, {"Profile_inventory", inventory}}},
          {"actions", all}};
}

bool Logged(const json& snapshot, const std::string& part) {
  for (const json& line : snapshot["log"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(SimStore, APurchaseShowsInTheInventoryAndIsStoredOneFrameLater) {
  json actions = {{{"do", "snapshot"}, {"label", "before"}},
                  {{"do", "purchase"}, {"seeds", 100}, {"item", "spoon"}, {"count", 3}},
                  {{"do", "snapshot"}, {"label", "bought"}},
                  {{"do", "frames"}, {"n", 1}},
                  {{"do", "snapshot"}, {"label", "written"}},
                  {{"do", "purchase"}, {"seeds", 100}, {"item", "spoon"}, {"count", 3}},
                  {{"do", "frames"}, {"n", 1}},
                  {{"do", "snapshot"}, {"label", "short"}}};
  SimResult r = RunSim("run", Scenario("seed:100;spoon:1;live:10", actions));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const json& s = r.json["snapshots"];
  const json& before = s[0]["inventory"];
  EXPECT_EQ(before["seed"], 100);
  EXPECT_EQ(before["spoon"], 1);
  EXPECT_EQ(before["ladybird"], 0);  // every item, held or not
  EXPECT_EQ(before.size(), 11u);

  EXPECT_EQ(s[1]["inventory"]["seed"], 0);
  EXPECT_EQ(s[1]["inventory"]["spoon"], 4);
  EXPECT_EQ(s[1]["sounds"], json::array({"Buy"}));
  EXPECT_EQ(s[1]["store"]["Profile_inventory"], "seed:100;spoon:1;live:10");
  EXPECT_EQ(s[2]["store"]["Profile_inventory"], "seed:0;spoon:4;live:10");

  EXPECT_EQ(s[3]["inventory"], s[2]["inventory"]);
  EXPECT_EQ(s[3]["page"], "Store");
}

TEST(SimStore, BadPurchasesAndADamagedInventoryLogAndLoseNothing) {
  json actions = {{{"do", "purchase"}, {"seeds", -50}, {"item", "spoon"}, {"count", 1}},
                  {{"do", "purchase"}, {"seeds", 10}, {"item", "spoon"}, {"count", -1}},
                  {{"do", "purchase"}, {"seeds", 0}, {"item", "time"}, {"count", 2147483647}},
                  {{"do", "purchase"}, {"seeds", 0}, {"item", ""}, {"count", 1}},
                  {{"do", "frames"}, {"n", 2}},
                  {{"do", "snapshot"}}};
  // An unknown item, a count past 32 bits and a piece without a count, among good entries.
  SimResult r = RunSim("run", Scenario("seed:40;gems:4;hand:99999999999;time:7;spoon", actions));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const json& s = r.json["snapshots"][0];
  EXPECT_EQ(s["inventory"]["seed"], 40);
  EXPECT_EQ(s["inventory"]["time"], 7);
  EXPECT_EQ(s["inventory"]["gems"], 4);  // kept for whatever wrote it
  EXPECT_EQ(s["inventory"]["hand"], 999999999);  // a count past the cap reads as the cap
  int refused = 0;
  for (const json& line : s["log"]) refused += line.get<std::string>().find("refused") != std::string::npos;
  EXPECT_EQ(refused, 4);
  EXPECT_TRUE(Logged(s, "Profile_inventory")) << s["log"].dump();
  // The readable entries are written back; the damaged text is kept aside.
  const std::string stored = s["store"]["Profile_inventory"];
  EXPECT_NE(stored.find("gems:4"), std::string::npos) << stored;
  EXPECT_NE(stored.find("time:7"), std::string::npos) << stored;
  EXPECT_EQ(s["store"]["Damaged_Profile_inventory"], "seed:40;gems:4;hand:99999999999;time:7;spoon");
}

TEST(SimStore, MalformedPurchaseActionsExitWithTwo) {
  const json bad[] = {
      {{"do", "purchase"}, {"seeds", 10}, {"item", "spoon"}},                       // no count
      {{"do", "purchase"}, {"seeds", "ten"}, {"item", "spoon"}, {"count", 1}},      // not a number
      {{"do", "purchase"}, {"seeds", 10}, {"item", 3}, {"count", 1}},               // not a text
      {{"do", "purchase"}, {"seeds", 10}, {"item", "spoon"}, {"count", 1e12}},      // beyond 32 bits
      {{"do", "purchase"}, {"seeds", 10}, {"item", "spoon"}, {"count", 1}, {"x", 1}},
  };
  for (const json& action : bad)
    EXPECT_EQ(RunSim("run", Scenario("", json::array({action}))).exitCode, 2) << action.dump();
}
