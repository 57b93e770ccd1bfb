// Building a level's board: slot objects and their places, blockers, border walls and links, jelly, exit
// markers, first chips and special pieces, and how the build is spread over frames.
#include <optional>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TestPieces.h"
#include "board/BlockInterface.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "support/BoardScene.h"
#include "support/LogCapture.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Each test writes a level in authoring form, has the BoardScene build it and then inspects the
// slots, their child objects and the Field grids. Levels count rows from the top and the field
// counts them from the bottom, so the helpers convert between the two.
class FieldConstruction : public ::testing::Test {
 protected:
  void SetUp() override {
    // Seeded before the scene exists, so the random colours repeat from run to run.
    Random::InitState(11);
    scene = std::make_unique<BoardScene>();
  }
  void TearDown() override {
    // The scene helper goes before the objects it works with are torn down.
    scene.reset();
    Scene::Teardown();
  }

  // A level with holes; walls right of / on top of cells, in field coordinates.
  static std::shared_ptr<LevelProfile> Layout(int w, int h, const Cells& holes, const Cells& wallsRight = {},
                                              const Cells& wallsTop = {}) {
    auto level = BoardScene::NewLevel(w, h);
    // Authoring row 0 is the top of the board: with height 3, field y = 2 is row 0.
    for (auto [x, y] : holes) level->SetSlot(x, BoardScene::AuthoringRow(*level, y), false);
    // Right of field cell (x, y) is the authoring wallV of the same cell; its top is the wallH of the cell above.
    for (auto [x, y] : wallsRight) level->SetWallV(x, BoardScene::AuthoringRow(*level, y), true);
    // For cell (2, 5) on a 9-high board this marks row 2, the cell at y = 6. A cell of the top row
    // must not be passed, as y + 1 would lie off the board.
    for (auto [x, y] : wallsTop) level->SetWallH(x, BoardScene::AuthoringRow(*level, y + 1), true);
    return level;
  }

  // Sums over the registered slots, so sprites drawn by slots that a case doesn't list are counted
  // as well.
  static int CountWalls() {
    int n = 0;
    for (const auto& [key, slot] : Slot::all) n += static_cast<int>(BoardScene::ChildrenOf(slot->x, slot->y, "Wall_").size());
    return n;
  }

  static std::set<std::string> WallsOf(int x, int y) {
    auto names = BoardScene::ChildrenOf(x, y, "Wall_");
    // As a set, the names compare without regard to the order in which the sprites were added.
    return {names.begin(), names.end()};
  }

  std::unique_ptr<BoardScene> scene;
};

// The total covers the whole board, while `expected` names only the slots worth a closer look.
struct BorderCase {
  const char* name;
  Cells holes, wallsRight, wallsTop;
  int total;
  std::map<std::pair<int, int>, std::set<std::string>> expected;  // exact wall sprites of some slots
};

// An open 9 x 9 board has 4 * 9 = 36 outer edges. A hole adds its four sides, which makes 40. A
// wall between two slots adds one sprite and not two, which makes 37.
TEST_F(FieldConstruction, BorderSpritesFollowEveryMissingLinkOnce) {
  const std::vector<BorderCase> cases = {
      {"open board", {}, {}, {}, 36,
       {{{0, 0}, {"Wall_Left", "Wall_Bottom"}}, {{8, 8}, {"Wall_Right", "Wall_Top"}}, {{4, 4}, {}}, {{4, 0}, {"Wall_Bottom"}}}},
      // Each side of the hole is drawn by the slot on that side.
      {"one-cell hole", {{4, 4}}, {}, {}, 40,
       {{{4, 5}, {"Wall_Bottom"}}, {{4, 3}, {"Wall_Top"}}, {{3, 4}, {"Wall_Right"}}, {{5, 4}, {"Wall_Left"}}}},
      // Both slots lack the link; the one registered first draws it.
      {"wall between two slots", {}, {{3, 3}}, {}, 37, {{{3, 3}, {"Wall_Right"}}, {{4, 3}, {}}}},
      {"wall on a top edge", {}, {}, {{2, 5}}, 37, {{{2, 5}, {"Wall_Top"}}, {{2, 6}, {}}}},
  };
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Build returns the number of frames it took, and a negative result ends the test. The cases
    // share one scene, so each build must also replace the board before it or the totals would add
    // up.
    ASSERT_GE(scene->Build(Layout(9, 9, c.holes, c.wallsRight, c.wallsTop)), 0);
    EXPECT_EQ(CountWalls(), c.total);
    for (const auto& [cell, walls] : c.expected) EXPECT_EQ(WallsOf(cell.first, cell.second), walls) << cell.first << "," << cell.second;
    // Never a sprite where two slots are still linked.
    for (const auto& [key, slot] : Slot::all)
      for (Side side : Utils::straightSides)
        if ((*slot)[side]) {
          // Goes through every slot and not just the listed ones, so a stray sprite on an open
          // side is found wherever it is.
          EXPECT_EQ(WallsOf(slot->x, slot->y).count("Wall_" + std::string(SideName(side))), 0u) << key;
        }
  }
}

TEST_F(FieldConstruction, BorderSpritesSitOnTheEdgeTurnedForTopAndBottom) {
  ASSERT_GE(scene->Build(Layout(2, 1, {})), 0);
  // Slots are 0.7 apart, so 0.353 puts a sprite just past the half-way line at 0.35. The right
  // side is absent because slot (1, 0) is linked there.
  std::map<std::string, std::pair<Vector3, float>> expected = {{"Wall_Top", {{0, 0.353f, 0}, 90}},
                                                               {"Wall_Bottom", {{0, -0.353f, 0}, 90}},
                                                               {"Wall_Left", {{-0.353f, 0, 0}, 0}}};
  Transform& slot = Slot::GetSlot(0, 0)->transform();
  ASSERT_EQ(WallsOf(0, 0).size(), 3u);
  for (int i = 0; i < slot.childCount(); i++) {
    Transform* wall = slot.GetChild(i);
    // The slot has other children too, such as its chip; rfind with position 0 is a test for the
    // prefix.
    if (wall->gameObject()->name().rfind("Wall_", 0) != 0) continue;
    SCOPED_TRACE(wall->gameObject()->name());
    // Asserted before the lookup, since operator[] on a map would quietly insert an empty entry
    // for an unknown name.
    ASSERT_TRUE(expected.count(wall->gameObject()->name()));
    auto [position, rotation] = expected[wall->gameObject()->name()];
    EXPECT_NEAR(wall->localPosition.x, position.x, 1e-6);
    EXPECT_NEAR(wall->localPosition.y, position.y, 1e-6);
    EXPECT_FLOAT_EQ(wall->localRotation, rotation);
  }
}

// Walls on two sides that share a corner must also cut the diagonal through it, seen from (3, 3)
// and from (4, 4) alike, or a chip could slip through the corner.
TEST_F(FieldConstruction, WallsOnTheRightAndTopOfACellCutItsDiagonal) {
  ASSERT_GE(scene->Build(Layout(9, 9, {}, {{3, 3}}, {{3, 3}})), 0);
  Slot* s = Slot::GetSlot(3, 3);
  EXPECT_TRUE(s->wallMask[Side::Right]);
  EXPECT_TRUE(s->wallMask[Side::Top]);
  EXPECT_FALSE(s->wallMask[Side::Left]);
  // A wall is recorded on both slots it separates, each under its own side.
  EXPECT_TRUE(Slot::GetSlot(4, 3)->wallMask[Side::Left]);
  EXPECT_TRUE(Slot::GetSlot(3, 4)->wallMask[Side::Bottom]);
  EXPECT_EQ((*s)[Side::Right], nullptr);
  EXPECT_EQ((*s)[Side::Top], nullptr);
  EXPECT_EQ((*s)[Side::TopRight], nullptr);
  EXPECT_EQ((*Slot::GetSlot(4, 4))[Side::BottomLeft], nullptr);
  // The other diagonal across the same corner has a single wall on each of its slots and stays.
  EXPECT_EQ((*Slot::GetSlot(4, 3))[Side::TopLeft], Slot::GetSlot(3, 4));
  // Only the top wall touches this corner, so the diagonal stays linked.
  EXPECT_EQ((*s)[Side::TopLeft], Slot::GetSlot(2, 4));
  EXPECT_TRUE(scene->field->field->wallsV[3][3]);
  EXPECT_TRUE(scene->field->field->wallsH[3][3]);
  // The level keeps a top wall with the cell above, but the field grid keeps it with the cell
  // below: [3][3] is set and [3][4] is not.
  EXPECT_FALSE(scene->field->field->wallsH[3][4]);
}

TEST_F(FieldConstruction, ObjectsAreNamedAndPlacedByFieldCoordinates) {
  auto level = Layout(4, 3, {{3, 0}});
  level->SetChip(0, 0, 3);  // authoring top-left: field (0, 2), logical colour 2
  level->SetChip(1, 2, 9);  // authoring bottom row: field (1, 0), a stone
  ASSERT_GE(scene->Build(level), 0);

  GameObject* folder = Slot::folder.Get();
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->name(), "Slots");
  EXPECT_EQ(folder->transform.parent(), nullptr);
  // 4 * 3 cells less one hole.
  EXPECT_EQ(Slot::all.Count(), 11u);
  EXPECT_FALSE(scene->field->field->slots[3][0]);
  EXPECT_EQ(GameObject::Find("Slot_3x0"), nullptr);
  for (const auto& [key, slot] : Slot::all) {
    SCOPED_TRACE(key);
    EXPECT_EQ(slot->gameObject()->name(), "Slot_" + std::to_string(slot->x) + "x" + std::to_string(slot->y));
    EXPECT_EQ(slot->transform().parent(), &folder->transform);
    Vector3 p = slot->transform().position();
    // The board is centred on the origin, so the offsets are (4 - 1) / 2 = 1.5 and (3 - 1) / 2 =
    // 1. Slot (0, 0) lies at about (-1.05, -0.7).
    EXPECT_NEAR(p.x, 0.7f * (slot->x - 1.5f), 1e-5);
    EXPECT_NEAR(p.y, 0.7f * (slot->y - 1.0f), 1e-5);
    Chip* chip = slot->GetChip();
    ASSERT_NE(chip, nullptr);
    // Every first chip waits above the board until the session starts.
    EXPECT_LT((chip->transform().position() - Vector3(0, 4, 0)).sqrMagnitude(), 1e-10f);
    // The chip already belongs to its slot in the hierarchy although it is placed elsewhere.
    EXPECT_EQ(chip->transform().parent(), &slot->transform());
    // Stones are sorted out first because their negative id cannot index chipTypes.
    if (chip->GetComponent<StoneChip>()) {
      EXPECT_EQ(chip->gameObject()->name(), "Stone");
    } else {
      ASSERT_GE(chip->id, 0);
      EXPECT_EQ(chip->gameObject()->name(), "Chip_" + Chip::chipTypes[static_cast<size_t>(chip->id)]);
    }
  }
  // Chip codes are one above the logical colour, and the session's mask turns that colour into a
  // real one: code 3 means colour 2, shown as colorMask[2].
  EXPECT_EQ(BoardScene::ChipAt(0, 2)->id, scene->session->colorMask[2]);
  EXPECT_NE(BoardScene::ChipAt(1, 0)->GetComponent<StoneChip>(), nullptr);
  EXPECT_EQ(FieldAssistant::width(), 4);
  EXPECT_EQ(FieldAssistant::height(), 3);
}

TEST_F(FieldConstruction, BlockCodesDecideWhichCellsGetChips) {
  auto level = Layout(3, 3, {});
  // Turns a field cell into its place in the level, so that the table below can be read in field
  // coordinates.
  auto at = [&](int x, int y) { return std::pair{x, BoardScene::AuthoringRow(*level, y)}; };
  std::map<std::pair<int, int>, std::pair<int, int>> cells = {
      // field cell -> (block code, chip code)
      {{0, 0}, {5, -1}},  // a branch always gets a random chip
      {{1, 0}, {4, 0}},   // weed: none
      {{2, 0}, {1, 0}},   // block: none
      {{0, 1}, {5, 9}},   // no stone under a branch
      {{1, 1}, {6, 0}},   // nothing is built, and no chip
      {{2, 1}, {0, 9}},   // a stone
  };
  for (auto [cell, codes] : cells) {
    auto [ax, ay] = at(cell.first, cell.second);
    level->SetBlock(ax, ay, codes.first);
    level->SetChip(ax, ay, codes.second);
  }
  // Opened after the level is filled in, so it records what the build itself logs.
  LogCapture log;
  ASSERT_GE(scene->Build(level), 0);
  // Codes 1 to 5 make their blockers, 6 and above nothing, and nothing is reported.
  EXPECT_TRUE(log.Take().empty());
  EXPECT_NE(GameObject::Find("Branch_0x0"), nullptr);
  EXPECT_NE(GameObject::Find("Weed_1x0"), nullptr);
  EXPECT_NE(GameObject::Find("Block_2x0"), nullptr);
  // Code 6 leaves the cell without a blocker, yet the cell gets no chip either, as checked further
  // down.
  EXPECT_EQ(Slot::GetSlot(1, 1)->GetBlock(), nullptr);

  Chip* underBranch = BoardScene::ChipAt(0, 0);
  ASSERT_NE(underBranch, nullptr);
  // The chip code here was -1, so this chip can't have come from the level's chip layer.
  EXPECT_NE(underBranch->GetComponent<SimpleChip>(), nullptr);
  EXPECT_EQ(BoardScene::ChipAt(1, 0), nullptr);
  EXPECT_EQ(BoardScene::ChipAt(2, 0), nullptr);
  // The code for a stone under a branch leaves the slot empty; it does not fall back to a random
  // chip.
  EXPECT_EQ(BoardScene::ChipAt(0, 1), nullptr);
  EXPECT_EQ(BoardScene::ChipAt(1, 1), nullptr);
  ASSERT_NE(BoardScene::ChipAt(2, 1), nullptr);
  EXPECT_NE(BoardScene::ChipAt(2, 1)->GetComponent<StoneChip>(), nullptr);
  // The grid keeps the code as authored, even the 6 for which no object was made.
  for (auto [cell, codes] : cells) EXPECT_EQ(scene->field->field->blocks[cell.first][cell.second], codes.first);
}

TEST_F(FieldConstruction, BlockersComeFromTheirTemplatesAndAreRegisteredOnTheirSlot) {
  // Has to come before Build, which makes its blockers from whatever templates are registered by
  // then.
  RegisterProbeBlockers(*scene->content);
  auto level = Layout(4, 1, {});
  // Codes 2 and 3 share the template "Block" and differ only in the level passed to it.
  const std::vector<std::pair<int, const char*>> blockers = {{2, "Block"}, {3, "Block"}, {4, "Weed"}, {5, "Branch"}};
  for (int x = 0; x < 4; x++) level->SetBlock(x, 0, blockers[static_cast<size_t>(x)].first);
  ASSERT_GE(scene->Build(level), 0);
  for (int x = 0; x < 4; x++) {
    auto [code, kind] = blockers[static_cast<size_t>(x)];
    SCOPED_TRACE(kind);
    Slot* slot = Slot::GetSlot(x, 0);
    GameObject* go = GameObject::Find(std::string(kind) + "_" + std::to_string(x) + "x0");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag, kind);
    EXPECT_EQ(go->transform.parent(), &slot->transform());
    EXPECT_EQ(go->transform.position(), slot->transform().position());
    auto* probe = go->GetComponent<ProbeBlocker>();
    EXPECT_EQ(slot->GetBlock(), probe);
    // The lookup by coordinates must reach the same object that the slot holds.
    EXPECT_EQ(scene->field->GetBlock(x, 0), probe);
    EXPECT_EQ(probe->initialized, 1);
    // The probe notes its slot inside Initialize, so this proves that the builder sets the slot
    // first. A blocker may rely on it there.
    EXPECT_EQ(probe->slotAtInitialize, slot);
    // Only a block has levels.
    EXPECT_EQ(probe->level, code <= 3 ? code : -1);
  }
}

TEST_F(FieldConstruction, JellyIsBuiltOnlyOnJellyLevels) {
  RegisterProbeJelly(*scene->content);
  // The same level is built for both targets, so any difference comes from the target alone.
  for (FieldTarget target : {FieldTarget::None, FieldTarget::Jelly}) {
    SCOPED_TRACE(std::string(FieldTargetName(target)));
    auto level = Layout(3, 1, {{2, 0}});
    level->target = target;
    level->SetJelly(0, 0, 1);
    level->SetJelly(1, 0, 2);
    level->SetJelly(2, 0, 1);  // a hole: recorded, nothing built
    ASSERT_GE(scene->Build(level), 0);
    const auto& jellies = scene->field->field->jellies;
    if (target != FieldTarget::Jelly) {
      // Without the jelly target the codes are not even copied into the grid, so the sum over the
      // three cells is 0.
      EXPECT_EQ(jellies[0][0] + jellies[1][0] + jellies[2][0], 0);
      EXPECT_EQ(GameObject::Find("Jelly_0x0"), nullptr);
      EXPECT_EQ(GameObject::Find("Jelly_1x0"), nullptr);
      continue;
    }
    EXPECT_EQ(jellies[0][0], 1);
    EXPECT_EQ(jellies[1][0], 2);
    EXPECT_EQ(jellies[2][0], 1);
    GameObject* single = GameObject::Find("Jelly_0x0");
    GameObject* layered = GameObject::Find("Jelly_1x0");
    ASSERT_NE(single, nullptr);
    ASSERT_NE(layered, nullptr);
    // Both objects are renamed Jelly_ plus their cell, which leaves the tag to tell the templates
    // apart: one layer uses SingleLayerJelly, two use Jelly.
    EXPECT_EQ(single->tag, "SingleLayerJelly");
    EXPECT_EQ(layered->tag, "Jelly");
    EXPECT_EQ(layered->transform.parent(), &Slot::GetSlot(1, 0)->transform());
    EXPECT_EQ(GameObject::Find("Jelly_2x0"), nullptr);

    scene->field->JellyCrush(1, 0);
    scene->field->JellyCrush(2, 0);  // no jelly there: nothing
    // The hit reaches the jelly of the addressed cell once and not its neighbour, which the next
    // line checks.
    EXPECT_EQ(layered->GetComponent<ProbeJelly>()->crushes, 1);
    EXPECT_EQ(single->GetComponent<ProbeJelly>()->crushes, 0);
  }
}

TEST_F(FieldConstruction, SugarExitMarkersPointAlongTheSlotsGravity) {
  // gravity code -> turn of the marker drawn for gravity Bottom
  const std::vector<std::pair<int, float>> turns = {{0, 0}, {1, -90}, {2, 180}, {3, 90}, {7, 0}};
  for (FieldTarget target : {FieldTarget::SugarDrop, FieldTarget::Jelly}) {
    SCOPED_TRACE(std::string(FieldTargetName(target)));
    auto level = Layout(static_cast<int>(turns.size()), 1, {});
    level->target = target;
    for (size_t x = 0; x < turns.size(); x++) {
      level->SetSugarDrop(static_cast<int>(x), 0, true);
      level->SetGravity(static_cast<int>(x), 0, turns[x].first);
    }
    ASSERT_GE(scene->Build(level), 0);
    for (size_t x = 0; x < turns.size(); x++) {
      SCOPED_TRACE("gravity code " + std::to_string(turns[x].first));
      Slot* slot = Slot::GetSlot(static_cast<int>(x), 0);
      // Unlike jelly, the exit cells are recorded in the grid whatever the target is; the slot
      // flag and the marker need the sugar target.
      EXPECT_TRUE(scene->field->field->sugarDrop[x][0]);
      Transform* marker = slot->transform().Find("SugarDrop");
      if (target != FieldTarget::SugarDrop) {
        EXPECT_FALSE(slot->sugarDropSlot);
        EXPECT_EQ(marker, nullptr);
        continue;
      }
      EXPECT_TRUE(slot->sugarDropSlot);
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->localPosition, Vector3::zero());
      EXPECT_FLOAT_EQ(marker->localRotation, turns[x].second);
    }
  }
}

TEST_F(FieldConstruction, SlotsTakeTheirGravityTeleportAndGeneratorFromTheLevel) {
  // gravity code -> direction; codes outside 0..3 keep the template's
  const std::vector<std::pair<int, Side>> directions = {
      {0, Side::Bottom}, {1, Side::Left}, {2, Side::Top}, {3, Side::Right}, {-1, Side::Bottom}, {4, Side::Bottom}};
  auto level = Layout(static_cast<int>(directions.size()), 2, {});
  // The board is two rows high, so authoring row 1 is field row 0, where the directions are read
  // back. Row 0, used for the generator and the teleport, is field row 1.
  for (size_t x = 0; x < directions.size(); x++) level->SetGravity(static_cast<int>(x), 1, directions[x].first);
  level->SetGenerator(2, 0, true);
  level->SetTeleport(0, 0, 2);  // authoring cell (1, 0): field (1, 1)
  ASSERT_GE(scene->Build(level), 0);
  for (size_t x = 0; x < directions.size(); x++) {
    SlotGravity* gravity = Slot::GetSlot(static_cast<int>(x), 0)->slotGravity;
    ASSERT_NE(gravity, nullptr);
    EXPECT_EQ(gravity->gravityDirection, directions[x].second) << "gravity code " << directions[x].first;
  }
  EXPECT_NE(Slot::GetSlot(2, 1)->gameObject()->GetComponent<SlotGenerator>(), nullptr);
  // The count shows that no other slot was given a generator.
  EXPECT_EQ(Scene::FindObjectsOfType<SlotGenerator>().size(), 1u);
  ASSERT_NE(Slot::GetSlot(0, 1)->slotTeleport, nullptr);
  // Ids number the authoring cells from 1 along the top row, so the cell at x = 1 has id 2. Slot
  // and grid both keep the id as it stands in the level.
  EXPECT_EQ(Slot::GetSlot(0, 1)->slotTeleport->targetID, 2);
  EXPECT_EQ(scene->field->field->teleport[0][1], 2);
}

// Drives CreateField by hand instead of through Build, to look at the board between frames.
TEST_F(FieldConstruction, BuildingFillsInAColumnPerFrame) {
  LevelProfile::main = Layout(4, 3, {});
  // The routine runs up to its first wait inside this call, so the folder is there already while
  // the first column of slots is not.
  scene->field->StartRoutine(scene->field->CreateField());
  // Gives the columns that have slots, or with `chips` set only those where some slot holds a
  // chip.
  auto columnsWith = [](bool chips) {
    std::set<int> columns;
    for (const auto& [key, slot] : Slot::all)
      if (!chips || slot->GetChip()) columns.insert(slot->x);
    return columns;
  };
  ASSERT_NE(Slot::folder.Get(), nullptr);
  EXPECT_TRUE(columnsWith(false).empty());
  for (int column = 0; column < 4; column++) {
    BoardScene::Frames(1);
    std::set<int> expected;
    for (int x = 0; x <= column; x++) expected.insert(x);
    // After frame 1 this is {0}, after frame 4 {0, 1, 2, 3}. Comparing whole sets catches a column
    // that comes too early as well as one that is late.
    EXPECT_EQ(columnsWith(false), expected) << "frame " << column + 1;
  }
  // The borders are drawn between slots and chips, so the wait is for the first chip and not for a
  // fixed number of frames.
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !columnsWith(true).empty(); }));
  for (int column = 0; column < 4; column++) {
    std::set<int> expected;
    for (int x = 0; x <= column; x++) expected.insert(x);
    // Checked before stepping, because the wait stopped on the frame that filled column 0.
    EXPECT_EQ(columnsWith(true), expected);
    BoardScene::Frames(1);
  }
}

TEST_F(FieldConstruction, AnOpenNineByNineTakesAFramePerColumnAndPerBorderSlot) {
  // 9 columns of slots, 81 slots drawing their borders, a frame after the first chip generation, 9 columns
  // of chips.
  EXPECT_EQ(scene->Build(Layout(9, 9, {})), 9 + 81 + 1 + 9);
}

// Tells apart two sources of a piece's colour. The empty slot uses the drawn index directly, which
// gives 0. A slot with a chip takes over the chip's id, which went through the mask and so is not
// 0. Several seeds keep the result from hanging on one draw.
TEST_F(FieldConstruction, SpecialPieceCodesTakeTheCellsColourOrDrawOneForAnEmptySlot) {
  for (uint32_t seed = 1; seed <= 5; seed++) {
    Random::InitState(seed);
    auto level = Layout(3, 1, {});
    // One colour: a draw of a level colour index can give only 0, while the colour mask never maps 0 to 0.
    level->chipCount = 1;
    // The block keeps this cell free of a first chip, so the piece has no colour to take over.
    level->SetBlock(0, 0, 1);
    level->SetPowerup(0, 0, 1);
    level->SetPowerup(1, 0, 1);
    level->SetPowerup(2, 0, 42);  // no kind has that code: skipped
    ASSERT_GE(scene->Build(level), 0);
    Chip* inBlock = BoardScene::ChipAt(0, 0);
    ASSERT_NE(inBlock, nullptr);
    EXPECT_EQ(inBlock->gameObject()->name(), "SimpleBombRed");
    EXPECT_EQ(inBlock->id, 0);
    Chip* onChip = BoardScene::ChipAt(1, 0);
    ASSERT_NE(onChip, nullptr);
    EXPECT_EQ(onChip->id, scene->session->colorMask[0]);
    EXPECT_EQ(onChip->chipType, "SimpleBomb");
    EXPECT_EQ(scene->field->field->powerUps[1][0], 1);
    EXPECT_NE(BoardScene::ChipAt(2, 0)->GetComponent<SimpleChip>(), nullptr);
    // The unknown code stays in the grid, while the plain chip remains in its slot.
    EXPECT_EQ(scene->field->field->powerUps[2][0], 42);
    BoardScene::Frames(1);
    // The plain chip the piece replaced is gone.
    EXPECT_EQ(Scene::FindObjectsOfType<SimpleChip>().size(), 1u);
  }
}

TEST_F(FieldConstruction, RemoveFieldTakesTheWholeBoardAndKeepsTheGrids) {
  RegisterProbeBlockers(*scene->content);
  auto level = Layout(3, 3, {});
  level->SetBlock(1, 1, 2);
  ASSERT_GE(scene->Build(level), 0);
  // Compared by address below: the Field must be the same object after removal and not a new one
  // of equal size.
  Field* grids = scene->field->field.get();
  scene->field->RemoveField();
  // Removed objects are gone after a frame, so the checks must wait for it.
  BoardScene::Frames(1);
  EXPECT_EQ(Slot::folder.Get(), nullptr);
  EXPECT_EQ(Slot::all.Count(), 0u);
  // Chips and blockers are children of the slots, so none may outlive the board.
  EXPECT_TRUE(Scene::FindObjectsOfType<Chip>().empty());
  EXPECT_TRUE(Scene::FindObjectsOfType<ProbeBlocker>().empty());
  EXPECT_EQ(scene->field->field.get(), grids);
  EXPECT_EQ(FieldAssistant::width(), 3);
}

TEST_F(FieldConstruction, StartLevelSpendsALifeAndBuildsWithTheSessionSwitchedOff) {
  auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  // Kept from loading the stored profile over this one.
  profiles->SetEnabled(false);
  profiles->local_profile = std::make_shared<UserProfile>();
  profiles->local_profile->Item(ItemId::live, 5);
  LevelProfile::main = Layout(3, 3, {});
  scene->session->score = 120;
  scene->field->StartLevel();
  // A second press while building is not another start.
  scene->field->StartLevel();
  // Five lives less one. If the second press had counted, this would be 3.
  EXPECT_EQ(LiveSystemAssistant::lives(), 4);
  // Switched off as soon as StartLevel returns, so the session does not run on a half-built board.
  // The old score of 120 is cleared in the same call.
  EXPECT_FALSE(scene->session->enabled());
  EXPECT_EQ(scene->session->score, 0);
  // The session coming back on is the sign that the build has finished.
  ASSERT_TRUE(BoardScene::StepUntil([&] { return scene->session->enabled(); }, 1000));
  EXPECT_EQ(scene->session->eventCount, 1);
  EXPECT_EQ(Slot::all.Count(), 9u);
  EXPECT_EQ(Scene::FindObjectsOfType<SimpleChip>().size(), 9u);
  // Read again at the end, since finishing the build must not take a second life.
  EXPECT_EQ(LiveSystemAssistant::lives(), 4);
}

}  // namespace

TEST_F(FieldConstruction, SidewaysGravityAndTeleportEndsAreMarked) {
  // gravity code -> turn of the arrow drawn for gravity Bottom; falling down needs no arrow
  const std::vector<std::pair<int, std::optional<float>>> arrows = {
      {0, std::nullopt}, {1, -90.f}, {2, 180.f}, {3, 90.f}, {7, std::nullopt}};
  auto level = Layout(static_cast<int>(arrows.size()), 2, {});
  for (size_t x = 0; x < arrows.size(); x++) level->SetGravity(static_cast<int>(x), 1, arrows[x].first);
  // Id 4 is 3 + 1 in the top authoring row, which on this two-row board is field row 1.
  level->SetTeleport(0, 0, 4);  // authoring cell (3, 0): field (3, 1)
  level->SetTeleport(1, 0, 4);  // two teleports into one cell: one exit marker
  ASSERT_GE(scene->Build(level), 0);
  for (size_t x = 0; x < arrows.size(); x++) {
    SCOPED_TRACE("gravity code " + std::to_string(arrows[x].first));
    Transform* arrow = Slot::GetSlot(static_cast<int>(x), 0)->transform().Find("GravityArrow");
    // Stops the test when presence differs, so the optional read below is known to hold a value.
    ASSERT_EQ(arrow != nullptr, arrows[x].second.has_value());
    if (arrow) {
      EXPECT_FLOAT_EQ(arrow->localRotation, *arrows[x].second);
    }
  }
  EXPECT_EQ(BoardScene::ChildrenOf(0, 1, "TeleportEntry").size(), 1u);
  EXPECT_EQ(BoardScene::ChildrenOf(1, 1, "TeleportEntry").size(), 1u);
  // Both teleports end here, and the second must find the marker already in place instead of
  // adding another.
  EXPECT_EQ(BoardScene::ChildrenOf(3, 1, "TeleportExit").size(), 1u);
  // The shorter prefix matches entries and exits alike, so this slot, which no teleport touches,
  // must have neither.
  EXPECT_TRUE(BoardScene::ChildrenOf(2, 1, "Teleport").empty());
}
