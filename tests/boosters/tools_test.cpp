// The four tools in use: what each does to the board, what it spends, and that leaving spends nothing.
#include <map>
#include <string>

#include "BoosterFixture.h"
#include "boosters/BoosterFinger.h"
#include "boosters/BoosterShake.h"
#include "engine/core/Random.h"
#include "pieces/Jelly.h"
#include "pieces/Weed.h"

namespace {

// The level with cell (3, 6), at the top where nothing falls into it, left without a chip.
std::shared_ptr<LevelProfile> TopCellEmpty(std::shared_ptr<LevelProfile> level) {
  level->SetChip(3, BoardScene::AuthoringRow(*level, 6), -1);
  return level;
}


TEST_F(BoosterTest, TheSpoonLeavesASugarDropAlone) {
  Launch(TopCellEmpty(QuietLevel()), "spoon:1");
  Play();
  Slot* top = Slot::GetSlot(3, 6);
  ASSERT_NE(FieldAssistant::main->GetSugarChip(3, 6, top->transform().position()), nullptr);
  Settle();
  Press(ToolButton("spoon"));
  Settle();
  ASSERT_EQ(Page(), "BoosterSpoon");
  TapCell(3, 6);
  Run(2);
  EXPECT_EQ(Count("spoon"), 1);
  ASSERT_NE(BoardScene::ChipAt(3, 6), nullptr);
  EXPECT_EQ(BoardScene::ChipAt(3, 6)->chipType, "SugarChip");
  EXPECT_EQ(Page(), "BoosterSpoon") << "the spoon keeps waiting for a cell it may scoop";
}

TEST_F(BoosterTest, TheSpoonOnAnEmptyJellyCellTakesOneLayerAndOneSpoon) {
  auto level = TopCellEmpty(QuietLevel());
  level->target = FieldTarget::Jelly;
  level->SetJelly(3, BoardScene::AuthoringRow(*level, 6), 2);
  level->SetJelly(0, BoardScene::AuthoringRow(*level, 0), 1);  // so the goal is not met by the scoop
  Launch(level, "spoon:2");
  Play();
  ASSERT_NE(FieldAssistant::main->GetJelly(3, 6), nullptr);
  ASSERT_EQ(FieldAssistant::main->GetJelly(3, 6)->level, 2);
  Press(ToolButton("spoon"));
  Settle();
  TapCell(3, 6);
  ASSERT_TRUE(RunUntil([] { return Page() == "Field"; }, 3));
  Settle();
  ASSERT_NE(FieldAssistant::main->GetJelly(3, 6), nullptr);
  EXPECT_EQ(FieldAssistant::main->GetJelly(3, 6)->level, 1);
  EXPECT_EQ(Count("spoon"), 1);
  EXPECT_EQ(BoardScene::ChipAt(3, 6), nullptr);
  EXPECT_EQ(CPanel::uiAnimation, 0);
}

// Whether the slot's shade for a tool in use is up.
bool Shaded(int x, int y) {
  Transform* shade = Slot::GetSlot(x, y)->transform().Find("ToolShade");
  return shade && shade->gameObject()->activeSelf();
}

TEST_F(BoosterTest, ATouchedPlainChipBecomesASpecialPieceOfItsColour) {
  Launch(QuietLevel(), "finger:1");
  Play();
  FieldAssistant::main->AddPowerup(6, 6, "SimpleBomb");
  Settle();
  const int colour = BoardScene::ChipAt(3, 3)->id;
  Press(ToolButton("finger"));
  Settle();
  // While the player chooses, what the finger cannot touch lies in shade.
  EXPECT_TRUE(Shaded(6, 6));
  EXPECT_FALSE(Shaded(3, 3));
  TapCell(6, 6);
  Run(1);
  EXPECT_EQ(BoardScene::ChipAt(6, 6)->chipType, "SimpleBomb") << "a special piece is not touched";
  TapCell(3, 3);
  EXPECT_FALSE(Shaded(6, 6));
  ASSERT_TRUE(RunUntil([] { return Page() == "Field"; }, 4));
  Chip* chip = BoardScene::ChipAt(3, 3);
  ASSERT_NE(chip, nullptr);
  EXPECT_NE(chip->chipType, "SimpleChip");
  EXPECT_EQ(chip->id, chip->chipType == "RainbowHeart" ? Chip::universalColor : colour);
  EXPECT_EQ(Count("finger"), 0);
}

TEST(BoosterFingerDraw, TheFourOutcomesComeAt35_35_20_10Percent) {
  Random::InitState(11);
  constexpr int draws = 40000;
  std::map<std::string, int> seen;
  for (int i = 0; i < draws; ++i) seen[BoosterFinger::DrawPowerup()]++;
  const std::map<std::string, double> expected = {
      {"SimpleBomb", 0.35}, {"CrossBomb", 0.35}, {"ColorBomb", 0.20}, {"RainbowHeart", 0.10}};
  EXPECT_EQ(seen.size(), expected.size());
  // A binomial share over 40,000 draws stays within 0.012 of its chance far beyond five deviations.
  for (const auto& [kind, share] : expected) EXPECT_NEAR(seen[kind] / static_cast<double>(draws), share, 0.012) << kind;
  // The edges of the ranges.
  EXPECT_EQ(BoosterFinger::PowerupFor(0), "SimpleBomb");
  EXPECT_EQ(BoosterFinger::PowerupFor(0.35f), "CrossBomb");
  EXPECT_EQ(BoosterFinger::PowerupFor(0.7f), "ColorBomb");
  EXPECT_EQ(BoosterFinger::PowerupFor(0.9f), "RainbowHeart");
}

TEST_F(BoosterTest, TheHandsSwapWithoutAMatchStaysCostsNoMoveAndGrowsNoWeed) {
  auto level = QuietLevel();
  level->SetChip(0, BoardScene::AuthoringRow(*level, 6), -1);
  level->SetBlock(0, BoardScene::AuthoringRow(*level, 6), 4);  // weed in the top left corner
  Launch(level, "hand:1");
  Play();
  // A pair in the bottom row whose swap makes no match.
  int x = -1;
  std::vector<SessionAssistant::Move> moves = Session()->FindMoves();
  for (int i = 0; i + 1 < 7 && x < 0; ++i) {
    bool matches = false;
    for (const auto& m : moves)
      if (m.fromY == 0 && m.toY == 0 && m.fromX == i && m.toX == i + 1) matches = true;
    if (!matches) x = i;
  }
  ASSERT_GE(x, 0);
  Chip* left = BoardScene::ChipAt(x, 0);
  Chip* right = BoardScene::ChipAt(x + 1, 0);
  const size_t weed = Weed::all.size();
  const int movesLeft = Session()->movesCount, swaps = Session()->swapEvent;

  Press(ToolButton("hand"));
  Settle();
  ASSERT_EQ(Page(), "BoosterHand");
  Swipe(x, 0, Side::Right);
  ASSERT_TRUE(RunUntil([] { return Page() == "Field"; }, 3));
  Settle();
  Run(2);  // weed would have grown by now
  EXPECT_EQ(BoardScene::ChipAt(x, 0), right);
  EXPECT_EQ(BoardScene::ChipAt(x + 1, 0), left);
  EXPECT_EQ(Session()->movesCount, movesLeft);
  EXPECT_EQ(Session()->swapEvent, swaps);
  EXPECT_EQ(Weed::all.size(), weed);
  EXPECT_EQ(Count("hand"), 0);
  EXPECT_EQ(ControlAssistant::swap.target_type(), ControlAssistant::SwapAction(&Chip::Swap).target_type());
}

TEST_F(BoosterTest, AToolLeftBeforeItActsSpendsNothing) {
  struct Case {
    const char* item;
    const char* page;
    bool chooseFirst;  // a cell chosen, then Cancel while the tool's picture plays
  };
  for (const Case& c : {Case{"spoon", "BoosterSpoon", false}, Case{"finger", "BoosterFinger", false},
                        Case{"finger", "BoosterFinger", true}, Case{"hand", "BoosterHand", false}}) {
    SCOPED_TRACE(std::string(c.item) + (c.chooseFirst ? " after a choice" : ""));
    Launch(QuietLevel(), std::string(c.item) + ":1");
    Play();
    Chip* chip = BoardScene::ChipAt(3, 3);
    Press(ToolButton(c.item));
    Settle();
    ASSERT_EQ(Page(), c.page);
    if (c.chooseFirst) {
      TapCell(3, 3);
      Run(0.5f);
    }
    Press(Control(c.page, "CancelButton"));
    Settle();
    Run(3);
    EXPECT_EQ(Page(), "Field");
    EXPECT_EQ(Count(c.item), 1);
    EXPECT_EQ(BoardScene::ChipAt(3, 3), chip);
    EXPECT_EQ(chip->chipType, "SimpleChip");
    EXPECT_TRUE(ControlAssistant::main->enabled()) << "the board's input is back on";
    // And the board takes swipes again.
    EXPECT_EQ(ControlAssistant::swap.target_type(), ControlAssistant::SwapAction(&Chip::Swap).target_type());
    Scene::Teardown();
  }
}

TEST_F(BoosterTest, TheShakerShufflesOnceAPress) {
  Launch(QuietLevel(), "shaker:2");
  Play();
  std::vector<int> before;
  for (int x = 0; x < 7; ++x) before.push_back(BoardScene::ChipAt(x, 0)->id);
  Press(ToolButton("shaker"));
  Press(ToolButton("shaker"));  // while the first shake waits for its turn: nothing more
  ASSERT_TRUE(RunUntil([] { return !BoosterShake::busy; }, 5));
  Settle();
  EXPECT_EQ(Count("shaker"), 1);
  std::vector<int> after;
  for (int x = 0; x < 7; ++x) after.push_back(BoardScene::ChipAt(x, 0)->id);
  EXPECT_NE(after, before);
}

}  // namespace
