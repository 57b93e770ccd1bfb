// The map's scenario gestures and the snapshot's "map": a drag scrolls, a quick tap on a button opens its
// level, the wheel and a pinch zoom, bad gestures are refused, and the map reads null during play.
#include <gtest/gtest.h>

#include "SimRunner.h"

using json = nlohmann::json;

namespace {
json Level() {
  return {{"width", 5}, {"height", 5}, {"chipCount", 5}, {"moveCount", 10}, {"layers", {{"chip", {"45123", "23451", "51234", "34512", "11213"}}}}};
}

json Scenario(const json& actions, int currentLevel = 20) {
  json levels = json::array();
  for (int i = 0; i < 30; i++) levels.push_back(Level());
  return {{"seed", 3},
          {"levels", levels},
          {"screen", {540, 960}},
          {"store", {{"FirstPass", 1}, {"Profile_current_level", currentLevel}, {"Profile_inventory", "live:5"}}},
          {"actions", actions}};
}

const json& Map(const SimResult& r, size_t snapshot) { return r.json["snapshots"][snapshot]["map"]; }
}  // namespace

TEST(MapActions, DragWheelAndPinchMoveTheMapAndItsSnapshotShowsWhatIsSpawned) {
  SimResult r = RunSim("run", Scenario({{{"do", "frames"}, {"n", 10}},
                                         {{"do", "snapshot"}, {"label", "open"}},
                                         {{"do", "pointer"}, {"path", {{270, 300}, {270, 500}, {270, 800}}}, {"seconds", 0.3}},
                                         {{"do", "frames"}, {"n", 200}},
                                         {{"do", "snapshot"}, {"label", "dragged"}},
                                         {{"do", "wheel"}, {"delta", -1}},
                                         {{"do", "snapshot"}, {"label", "wheel"}},
                                         {{"do", "touches"}, {"paths", {{{220, 480}, {260, 480}}, {{320, 480}, {280, 480}}}}},
                                         {{"do", "snapshot"}, {"label", "pinch"}}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const json& open = Map(r, 0);
  ASSERT_TRUE(open.is_object());
  // Level 20 lies in the second location of fifteen levels.
  EXPECT_NE(std::find(open["locations"].begin(), open["locations"].end(), 1), open["locations"].end());
  bool sawFrontier = false, sawLocked = false;
  for (const json& b : open["buttons"]) {
    EXPECT_EQ(b["locked"], b["level"].get<int>() > 20);
    sawFrontier |= b["level"] == 20;
    sawLocked |= b["locked"].get<bool>();
  }
  EXPECT_TRUE(sawFrontier);
  EXPECT_TRUE(sawLocked);
  // Dragged down the screen, the map comes down to its bottom and stops there.
  const json& dragged = Map(r, 1);
  EXPECT_LT(dragged["camera"][1].get<double>(), open["camera"][1].get<double>());
  EXPECT_EQ(dragged["locations"], json::array({0}));
  EXPECT_LT(Map(r, 2)["halfHeight"].get<double>(), dragged["halfHeight"].get<double>());
  EXPECT_GT(Map(r, 3)["halfHeight"].get<double>(), Map(r, 2)["halfHeight"].get<double>()) << "pinching in zooms out";
}

TEST(MapActions, AQuickTapOnAButtonOpensItsLevelAndTheMapIsNullDuringPlay) {
  // On a new profile at 540 x 960, fully zoomed out, level 1's stone sits 36 px above the bottom edge,
  // 55 px right of the middle (screen y counts up from the bottom).
  SimResult r = RunSim("run", Scenario({{{"do", "frames"}, {"n", 5}},
                                         {{"do", "pointer"}, {"path", {{325, 36}}}},
                                         {{"do", "frames"}, {"n", 30}},
                                         {{"do", "snapshot"}},
                                         {{"do", "call"}, {"name", "StarLevelButton"}},
                                         {{"do", "frames"}, {"n", 120}},
                                         {{"do", "snapshot"}}},
                                        1));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.json["snapshots"][0]["page"], "LevelSelectedPopup");
  EXPECT_TRUE(Map(r, 1).is_null());
}

TEST(MapActions, BadGesturesExitWithTwo) {
  const json bad[] = {
      {{"do", "pointer"}},
      {{"do", "pointer"}, {"path", json::array()}},
      {{"do", "pointer"}, {"path", {{1, 2, 3}}}},
      {{"do", "pointer"}, {"path", {{1, 2}}}, {"seconds", 61}},
      {{"do", "pointer"}, {"path", {{1, 2}}}, {"seconds", -1}},
      {{"do", "touches"}, {"paths", {{1, 2}}}},
      {{"do", "wheel"}, {"delta", "up"}},
      {{"do", "wheel"}, {"delta", 1000}},
  };
  for (const json& action : bad) EXPECT_EQ(RunSim("run", Scenario({action})).exitCode, 2) << action;
}
