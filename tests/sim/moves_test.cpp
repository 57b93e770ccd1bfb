// A player's move on a prepared board through each path: the swap hook, a mouse drag and a touch drag.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimRunner.h"

using json = nlohmann::json;

namespace {
// Rows from the top; no match is ready, and swapping (2, 0) with (3, 0) lines up three 1s at the bottom.
json PreparedLevel() {
  // The last string is row y = 0, so the bottom row reads 1 1 2 1 3. Trading x = 2 with x = 3
  // turns it into 1 1 1 2 3, while trading x = 2 with x = 1 gives 1 2 1 1 3 and no line. Changing
  // a digit can break both the tests that want a match and those that want none.
  return {{"width", 5},
          {"height", 5},
          {"chipCount", 5},
          {"moveCount", 10},
          {"layers", {{"chip", {"45123", "23451", "51234", "34512", "11213"}}}}};
}

// The move sits between two snapshots, so index 0 in the output is the board before it and index 1
// the board after. The idle on each side lets the board come to rest before it is recorded, and
// the fixed seed keeps runs comparable.
json Scenario(const json& move) {
  return {{"seed", 3},
          {"level", PreparedLevel()},
          {"actions",
           {{{"do", "start"}},
            {{"do", "idle"}},
            {{"do", "snapshot"}, {"label", "before"}},
            move,
            {{"do", "idle"}},
            {{"do", "snapshot"}, {"label", "after"}}}}};
}
}  // namespace

TEST(Moves, EachInputPathMakesTheMatchingSwap) {
  // All four entries aim at the same pair of cells. The last starts on (3, 0) and drags left, so
  // the pair is also reached from its other end.
  const json moves[] = {
      {{"do", "swap"}, {"x", 2}, {"y", 0}, {"side", "Right"}},
      {{"do", "drag"}, {"cell", {2, 0}}, {"by", {160, 0}}},
      {{"do", "drag"}, {"cell", {2, 0}}, {"by", {160, 10}}, {"touch", true}},
      {{"do", "drag"}, {"cell", {3, 0}}, {"by", {-160, 0}}, {"touch", false}},
  };
  for (const json& move : moves) {
    SimResult r = RunSim("run", Scenario(move));
    // Stops the test here when the run failed, so the lines below don't read snapshots out of an
    // empty result.
    ASSERT_EQ(r.exitCode, 0) << move;
    const json& before = r.json["snapshots"][0];
    const json& after = r.json["snapshots"][1];
    EXPECT_EQ(before["session"]["score"], 0) << move;
    json found = {{"from", {2, 0}}, {"to", {3, 0}}};
    // The hint must be listed from (2, 0) to (3, 0); an entry naming the same pair the other way
    // round would not count.
    bool listed = std::any_of(before["moves"].begin(), before["moves"].end(), [&](const json& m) {
      return m["from"] == found["from"] && m["to"] == found["to"] && m["potencial"].get<int>() > 0;
    });
    EXPECT_TRUE(listed) << before["moves"];
    // One swap spent out of the 10 moves the level starts with.
    EXPECT_EQ(after["session"]["movesCount"], 9) << move;
    EXPECT_GT(after["session"]["score"].get<int>(), 0) << move;
    EXPECT_FALSE(after.contains("timeout")) << move;
  }
}

TEST(Moves, AGestureTooShortOrAwayFromTheMatchMakesNoMove) {
  const json moves[] = {
      {{"do", "drag"}, {"cell", {2, 0}}, {"by", {20, 0}}},        // under the drag threshold
      {{"do", "swap"}, {"x", 2}, {"y", 0}, {"side", "Left"}},      // a swap that matches nothing goes back
  };
  for (const json& move : moves) {
    SimResult r = RunSim("run", Scenario(move));
    ASSERT_EQ(r.exitCode, 0) << move;
    // Snapshot 1 is the one taken after the gesture, so an untouched count of 10 shows that even
    // the swap that was played back cost nothing.
    EXPECT_EQ(r.json["snapshots"][1]["session"]["movesCount"], 10) << move;
    EXPECT_EQ(r.json["snapshots"][1]["session"]["score"], 0) << move;
  }
}

TEST(Moves, BadSwapAndDragActionsExitWithTwo) {
  // Each entry spoils one action while the rest of the scenario stays as in the tests above, so
  // exit code 2 can only come from that action.
  const json bad[] = {
      {{"do", "swap"}, {"x", 2}, {"y", 0}, {"side", "Sideways"}},
      {{"do", "swap"}, {"x", -1}, {"y", 0}, {"side", "Right"}},
      {{"do", "swap"}, {"x", 2}, {"side", "Right"}},
      {{"do", "drag"}, {"cell", {2}}, {"by", {10, 0}}},
      {{"do", "drag"}, {"cell", {2, 0}}, {"by", {10, 0}}, {"touch", 1}},
      {{"do", "frames"}, {"n", 1}, {"atFrame", 1.5}},
  };
  for (const json& move : bad) EXPECT_EQ(RunSim("run", Scenario(move)).exitCode, 2) << move;
}
