// Whether a level can end: the board model against real built boards (every shipped level, tricky layouts
// and random ones), and each reason a level is refused, named with its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/BlockInterface.h"
#include "board/LevelFile.h"
#include "board/LevelFileCheck.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "support/BoardScene.h"

namespace {

using nlohmann::json;

LevelProfile Parsed(const std::string& text) {
  std::vector<std::string> errors;
  LevelProfile level;
  EXPECT_TRUE(ParseLevelText(text, "t.json", level, errors)) << text;
  EXPECT_EQ(errors, std::vector<std::string>{});
  return level;
}

std::vector<std::string> CanEndErrors(const std::string& text) {
  std::vector<std::string> errors;
  CheckLevelCanEnd(Parsed(text), "t.json", errors);
  return errors;
}

// The built board read back in the model's terms, to compare field by field.
LevelBoardModel ReadBuiltBoard(int width, int height) {
  LevelBoardModel built;
  built.width = width;
  built.height = height;
  size_t cells = static_cast<size_t>(width * height);
  built.slot.assign(cells, false);
  built.generator.assign(cells, false);
  built.blocker.assign(cells, false);
  built.gravity.assign(cells, Side::Null);
  built.link.assign(cells, {});
  built.teleport.assign(cells, -1);
  built.shadow.assign(cells, false);
  auto index = [&built](Slot* s) { return s ? built.Index(s->x, s->y) : -1; };
  for (int x = 0; x < width; x++)
    for (int y = 0; y < height; y++) {
      size_t i = static_cast<size_t>(built.Index(x, y));
      built.link[i].fill(-1);
      Slot* s = Slot::GetSlot(x, y);
      if (!s) continue;
      built.slot[i] = true;
      built.generator[i] = s->gameObject()->GetComponent<SlotGenerator>() != nullptr;
      built.blocker[i] = s->GetBlock() != nullptr;
      built.gravity[i] = s->slotGravity->gravityDirection;
      for (Side side : Utils::allSides) built.link[i][SideValue(side)] = index((*s)[side]);
      built.teleport[i] = s->slotTeleport ? index(s->slotTeleport->target.Get()) : -1;
      built.shadow[i] = s->GetShadow();
    }
  return built;
}

void ExpectSameBoard(const LevelBoardModel& model, const LevelBoardModel& built, const std::string& what) {
  ASSERT_EQ(model.width, built.width) << what;
  ASSERT_EQ(model.height, built.height) << what;
  for (int i = 0; i < model.width * model.height; i++) {
    size_t c = static_cast<size_t>(i);
    std::string cell = what + " at field (" + std::to_string(i % model.width) + ", " + std::to_string(i / model.width) + ")";
    EXPECT_EQ(model.slot[c], built.slot[c]) << cell;
    if (!built.slot[c]) continue;
    EXPECT_EQ(model.generator[c], built.generator[c]) << cell;
    EXPECT_EQ(model.blocker[c], built.blocker[c]) << cell;
    EXPECT_EQ(model.gravity[c], built.gravity[c]) << cell;
    EXPECT_EQ(model.link[c], built.link[c]) << cell;
    EXPECT_EQ(model.teleport[c], built.teleport[c]) << cell;
    EXPECT_EQ(model.shadow[c], built.shadow[c]) << cell;
  }
}

// Builds the level for real and compares it with the model as built, then with every blocker taken off and the
// shadows worked out again, with the model of the board once blockers are gone.
void ExpectModelMatchesBuiltBoard(const LevelProfile& level, const std::string& what) {
  {
    BoardScene scene;
    ASSERT_GE(scene.Build(std::make_shared<LevelProfile>(level)), 0) << what;
    ExpectSameBoard(LevelBoardModel::Of(level, true), ReadBuiltBoard(level.width, level.height), what);
    for (const auto& [key, slot] : Slot::all) slot->SetBlock(nullptr);
    SlotGravity::Reshading();
    ExpectSameBoard(LevelBoardModel::Of(level, false), ReadBuiltBoard(level.width, level.height),
                    what + " without blockers");
  }
  Scene::Teardown();
}

// A board with a bit of everything the model has to get right, drawn from the engine's generator.
LevelProfile RandomLevel() {
  LevelProfile level;
  level.width = Random::Range(2, 13);
  level.height = Random::Range(2, 13);
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 12; x++) {
      level.SetSlot(x, y, Random::Range(0, 100) >= 15);
      level.SetGenerator(x, y, Random::Range(0, 100) < (y == 0 ? 60 : 5));
      int gravity = Random::Range(0, 100);
      level.SetGravity(x, y, gravity < 70 ? 0 : gravity < 95 ? gravity % 4 : 4);
      level.SetWallV(x, y, Random::Range(0, 100) < 12);
      level.SetWallH(x, y, Random::Range(0, 100) < 12);
      int block = Random::Range(0, 100);
      level.SetBlock(x, y, block < 85 ? 0 : block % 7);
      if (Random::Range(0, 100) < 4) level.SetTeleport(x, y, Random::Range(1, LevelProfile::cellCount + 1));
    }
  return level;
}

}  // namespace

#ifdef CHIPFALL_CONTENT_DIR
TEST(LevelBoardModel, MatchesTheBuiltBoardOfEveryShippedLevel) {
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CHIPFALL_CONTENT_DIR "/levels")) {
    if (entry.path().extension() != ".json") continue;
    std::stringstream text;
    text << std::ifstream(entry.path()).rdbuf();
    LevelProfile level = Parsed(text.str());
    Random::InitState(3);
    ExpectModelMatchesBuiltBoard(level, entry.path().filename().string());
    levels++;
  }
  EXPECT_GE(levels, 12);
}
#endif

TEST(LevelBoardModel, MatchesTheBuiltBoardOfTrickyLayouts) {
  const char* const layouts[] = {
      // Walls on two sides of a cell cut its diagonal; holes make corners a slide cannot get round.
      R"({"width": 4, "height": 4, "layers": {
          "slot":  ["####", "#.##", "####", "##.#"],
          "wallV": ["....", "|...", "..|.", "...."],
          "wallH": ["....", "_...", "..__", "...."],
          "block": ["....", "..1.", "W...", "...B"]}})",
      // Sideways and upward gravity, a teleport into a hole, one to the cell itself, and one that carries on.
      R"({"width": 5, "height": 4, "layers": {
          "slot":      ["#####", "####.", "#####", "#####"],
          "gravity":   ["v>>v*", "v^<..", "vv.<<", "..^.."],
          "generator": ["G...G", ".....", ".....", "....."]},
        "teleports": [{"from": [0, 3], "to": [2, 0]}, {"from": [3, 3], "to": [3, 3]}, {"from": [4, 3], "to": [1, 2]}]})",
  };
  for (const char* layout : layouts) ExpectModelMatchesBuiltBoard(Parsed(layout), layout);
}

TEST(LevelBoardModel, MatchesTheBuiltBoardOfRandomLayouts) {
  for (int i = 0; i < 30; i++) {
    Random::InitState(static_cast<uint32_t>(100 + i));
    LevelProfile level = RandomLevel();
    ExpectModelMatchesBuiltBoard(level, "random layout " + std::to_string(i) + "\n" + LevelToJson(level).dump());
  }
}

TEST(LevelCanEnd, EachReasonIsNamedWithItsPlace) {
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {R"({"chipCount": 2})",
       {"t.json: chipCount: must be at least 3 for a level that can end, found 2: with fewer colours every refill "
        "makes new matches and the board never comes to rest"}},
      {R"({"chipCount": 4, "target": "Color", "countOfEachTargetCount": [5, 0, 0, 0, 10, 0]})",
       {"t.json: countOfEachTargetCount[4]: asks for 10 chips of colour 5, but chipCount 4 puts only colours 1 to 4 "
        "in play, so the goal can never be met"}},
      // Not read on other targets.
      {R"({"chipCount": 4, "target": "Jelly", "countOfEachTargetCount": [0, 0, 0, 0, 0, 7]})", {}},
      {R"({"width": 2, "height": 2, "layers": {"gravity": ["v<", ">^"]}})",
       {"t.json: layers.gravity: gravity runs in a circle through (0, 1), (1, 1), (1, 0), (0, 0), so chips there "
        "never come to rest"}},
      {R"({"width": 2, "height": 2, "layers": {"generator": ["..", ".."]}})",
       {"t.json: layers.generator: no slot of the board drops new chips; mark at least one slot with G (without a "
        "generator layer the generators stand on the top row)"}},
      // The default generators on the top row stand on holes.
      {R"({"width": 2, "height": 2, "layers": {"slot": ["..", "##"]}})",
       {"t.json: layers.generator: no slot of the board drops new chips; mark at least one slot with G (without a "
        "generator layer the generators stand on the top row)"}},
      {R"({"width": 3, "height": 3, "layers": {"wallH": ["___", "...", "..."]}})",
       {"t.json: layers.slot: 6 slot(s) can never be refilled: no generator reaches them through falls, diagonal "
        "slides or teleports, even with every blocker gone: (0, 1), (1, 1), (2, 1), (0, 2), (1, 2), (2, 2)"}},
      // The teleport brings chips past the wall; slides take them on only downwards and only beside a chip below.
      {R"({"width": 3, "height": 3, "layers": {"wallH": ["___", "...", "..."]},
           "teleports": [{"from": [0, 0], "to": [0, 1]}]})",
       {"t.json: layers.slot: 3 slot(s) can never be refilled: no generator reaches them through falls, diagonal "
        "slides or teleports, even with every blocker gone: (1, 1), (2, 1), (2, 2)"}},
      // A hole under a generator: the slots below it are filled by slides from the sides.
      {R"({"width": 3, "height": 3, "layers": {"slot": ["###", "#.#", "###"]}})", {}},
      // Walls each side of the cell below a one-cell bridge: nothing slides off it into the row beside.
      {R"({"width": 3, "height": 3, "layers": {"slot": ["###", ".#.", "###"], "wallV": ["...", "...", "||."]}})",
       {"t.json: layers.slot: 2 slot(s) can never be refilled: no generator reaches them through falls, diagonal "
        "slides or teleports, even with every blocker gone: (0, 2), (2, 2)"}},
      // Blockers go: a block across the only column keeps nothing out for good.
      {R"({"width": 1, "height": 3, "layers": {"block": [".", "3", "."]}})", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CanEndErrors(c.text), c.errors) << c.text;
}
