// Blocks, branches and weed: one hit per event unless forced, levels and their looks, the slot freed with
// shadows recomputed, the branch holding its chip, and weed spreading after moves that hit no weed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/SlotGravity.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/Block.h"
#include "pieces/BombMixEffect.h"
#include "pieces/Branch.h"
#include "pieces/BlockerFixture.h"
#include "pieces/Weed.h"

namespace {

class Blockers : public BlockerFixture {
 protected:
  void Resolve() {
    std::vector<SessionAssistant::Solution> found = session->FindSolutions();
    session->MatchSolutions(found);
  }
  static std::string SpriteOf(const Block* block) { return block->GetComponent<SpriteRenderer>()->sprite; }
};

struct EventCase {
  const char* name;
  std::vector<std::string> rows;
  int levelLeft;
};

TEST_F(Blockers, ABlockLosesOneLevelPerEventWhateverNumberOfMatchedChipsTouchIt) {
  const std::vector<EventCase> cases = {
      {"two chips of one line beside it: one event", {"R..", "R3.", "RRR"}, 2},
      {"one chip each of two lines: two events", {"GGG", ".3.", "RRR"}, 1},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    Block* block = On<Block>(1, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SpriteOf(block), "block_3");
    Resolve();
    EXPECT_EQ(block->level, c.levelLeft);
    EXPECT_EQ(SpriteOf(block), "block_" + std::to_string(c.levelLeft));
    EXPECT_EQ(scene->field->field->blocks[1][1], c.levelLeft);
    EXPECT_TRUE(Heard(Heard(), "BlockHit"));
    ASSERT_TRUE(SettleBoard());
    TearDown();
    SetUp();
  }
}

TEST_F(Blockers, AForcedHitCountsWithinTheEventThatHitTheBlockAlready) {
  Board({"R..", "R3.", "RRR"});
  Block* block = On<Block>(1, 1);
  Resolve();
  // Only the L of five went: it hit the block twice, and took one level.
  EXPECT_EQ(session->score, 40);
  ASSERT_EQ(block->level, 2);
  scene->field->BlockCrush(1, 1, true, false);
  EXPECT_EQ(block->level, 2);
  // A cross bomb's wave hits with force.
  scene->field->BlockCrush(1, 1, false, true);
  EXPECT_EQ(block->level, 1);
  EXPECT_EQ(SpriteOf(block), "block_1");
  ASSERT_TRUE(SettleBoard());
  ExpectCountersAtRest();
}

TEST_F(Blockers, ABrokenBlockFreesItsSlotAtOnceAndIsCountedUntilItsBreakHasPlayed) {
  Board({"1."});
  Slot* slot = Slot::GetSlot(0, 0);
  Ref<GameObject> block = On<Block>(0, 0)->gameObject();
  EXPECT_FALSE(slot->gravity);
  EXPECT_EQ(SessionAssistant::BlockCount(), 1);
  Heard();
  session->EventCounter();
  scene->field->BlockCrush(0, 0, false, false);
  EXPECT_EQ(slot->GetBlock(), nullptr);
  EXPECT_TRUE(slot->gravity);
  EXPECT_EQ(scene->field->field->blocks[0][0], 0);
  EXPECT_EQ(session->score, 10);
  std::vector<std::string> heard = Heard();
  EXPECT_TRUE(Heard(heard, "BlockCrush"));
  EXPECT_FALSE(Heard(heard, "BlockHit"));
  EXPECT_NE(GameObject::Find("BlockSplinters"), nullptr);
  // Hits on a breaking block go nowhere.
  block->GetComponent<Block>()->BlockCrush(true);
  EXPECT_EQ(session->score, 10);
  BoardScene::Frames(3);
  ASSERT_TRUE(block);
  EXPECT_EQ(SessionAssistant::BlockCount(), 1);
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !block; }, 120));
  EXPECT_EQ(SessionAssistant::BlockCount(), 0);
  ExpectCountersAtRest();
}

TEST_F(Blockers, ARemovedBlockRecomputesTheShadowsSoTheSlotBelowFillsFromAbove) {
  // The generator's column is cut by the block; a chip beside it and one row up waits to slide.
  for (bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "block removed" : "block kept");
    Board({"GR.", "B1.", "Y.."}, {}, {{1, 2}});
    session->isPlaying = false;
    Chip* beside = BoardScene::ChipAt(0, 1);
    Chip* above = BoardScene::ChipAt(1, 2);
    EXPECT_TRUE(Slot::GetSlot(1, 0)->GetShadow());
    if (removed) {
      session->EventCounter();
      scene->field->BlockCrush(1, 1, false, false);
      EXPECT_FALSE(Slot::GetSlot(1, 0)->GetShadow());
      EXPECT_FALSE(Slot::GetSlot(1, 1)->GetShadow());
    }
    session->isPlaying = true;
    ASSERT_TRUE(SettleBoard());
    EXPECT_EQ(BoardScene::ChipAt(1, 0), removed ? above : beside);
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}

TEST_F(Blockers, ABranchHoldsItsChipAndIsRemovedOnlyByAHitOnThatChip) {
  Board({"RRR", ".g.", "..."});
  Slot* slot = Slot::GetSlot(1, 1);
  Ref<GameObject> branch = On<Branch>(1, 1)->gameObject();
  Chip* held = BoardScene::ChipAt(1, 1);
  ASSERT_NE(held, nullptr);
  // The line above it goes; nothing below the branch's chip, and still it stays.
  Resolve();
  ASSERT_TRUE(SettleBoard());
  ASSERT_TRUE(branch);
  EXPECT_EQ(slot->GetBlock(), branch->GetComponent<Branch>());
  EXPECT_EQ(BoardScene::ChipAt(1, 1), held);
  EXPECT_EQ(BoardScene::ChipAt(1, 0), nullptr);
  EXPECT_EQ(session->score, 9);

  // A match, bomb or spoon destroying the chip hits the branch instead.
  session->EventCounter();
  held->DestroyChip();
  EXPECT_FALSE(held->destroying);
  EXPECT_EQ(slot->GetBlock(), nullptr);
  EXPECT_TRUE(slot->gravity);
  EXPECT_EQ(session->score, 19);
  EXPECT_NE(GameObject::Find("BranchCrush"), nullptr);
  BoardScene::Frames(1);
  EXPECT_FALSE(branch);
  // Let go, the chip falls.
  ASSERT_TRUE(SettleBoard());
  EXPECT_EQ(BoardScene::ChipAt(1, 0), held);
  EXPECT_FALSE(held->destroying);
  ExpectCountersAtRest();
}

// A blast of two pieces hits each cell's blocker before its chip, so the chip a branch held inside it goes too.
TEST_F(Blockers, ACombinationsBlastTakesABranchAndTheChipItHeld) {
  const std::pair<const char*, const char*> pairs[] = {
      {"SimpleBomb", "SimpleBomb"}, {"SimpleBomb", "CrossBomb"}, {"CrossBomb", "CrossBomb"}};
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(std::string(a) + " + " + b);
    // The effect goes into the free holder in the middle; the branch is two cells below it.
    Board({"GBYPO", "BYPOG", "YP.GB", "POGBY", "OGrYP"});
    BombMixEffect::Initialize();
    const Ref<GameObject> held = BoardScene::ChipAt(2, 0)->gameObject();
    ASSERT_NE(On<Branch>(2, 0), nullptr);
    BombMixEffect::Mix(a, b, Slot::GetSlot(2, 2)->slotForChip);
    ASSERT_NE(BoardScene::ChipAt(2, 2), nullptr);
    const Ref<GameObject> effect = BoardScene::ChipAt(2, 2)->gameObject();
    ASSERT_TRUE(BoardScene::StepUntil([&] { return !effect; }, 300));
    EXPECT_EQ(On<Branch>(2, 0), nullptr);
    ASSERT_TRUE(SettleBoard());
    EXPECT_FALSE(held);  // gone once its own destruction has played
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}

class WeedGrowth : public Blockers {
 protected:
  void StartIllness() {
    session->StartRoutine(session->IllnessRoutine());
    BoardScene::Frames(70);  // its first second
  }
  // What a swap that makes a match does to the counters, and the cascade after it.
  void Move() {
    session->swapEvent++;
    session->EventCounter();
  }
  // Steps until the weed routine has had its chance at the board after the last move.
  void AfterMove() {
    ASSERT_TRUE(SettleBoard());
    BoardScene::Frames(20);
  }

  static std::set<std::pair<int, int>> WeedCells() {
    std::set<std::pair<int, int>> cells;
    for (Weed* weed : Weed::all) cells.insert({weed->slot->x, weed->slot->y});
    return cells;
  }
};

TEST_F(WeedGrowth, EachMoveWithoutAWeedHitGrowsOneWeedNeverOntoASugarDropOrABlocker) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    // Six free cells, all reachable from the weed; the sugar drop and the block lie beside its path.
    Board({"SGY", "3WP", "BR."});
    StartIllness();
    const std::set<std::pair<int, int>> forbidden = {{0, 2}, {0, 1}};
    for (int move = 1; move <= 8; move++) {
      SCOPED_TRACE(move);
      Heard();
      std::set<std::pair<int, int>> before = WeedCells();
      std::vector<std::pair<std::pair<int, int>, Ref<GameObject>>> chips;
      for (const auto& [key, slot] : Slot::all)
        if (Chip* chip = slot->GetChip()) chips.push_back({{slot->x, slot->y}, chip->gameObject()});
      Move();
      AfterMove();
      std::set<std::pair<int, int>> after = WeedCells();
      const bool room = move <= 6;
      ASSERT_EQ(after.size(), before.size() + (room ? 1u : 0u));
      for (auto cell : forbidden) EXPECT_EQ(after.count(cell), 0u);
      EXPECT_EQ(Weed::seed, room ? 0 : move - 6);
      EXPECT_EQ(Heard(Heard(), "WeedCreate"), room);
      std::pair<int, int> grown{-1, -1};
      for (auto cell : after)
        if (!before.count(cell)) grown = cell;
      if (room) {
        EXPECT_EQ(BoardScene::ChildrenOf(grown.first, grown.second, "New_Weed").size(), 1u);
      }
      // Only the chip the new weed covered has gone.
      BoardScene::Frames(30);
      for (auto& [cell, chip] : chips) EXPECT_EQ(!chip, cell == grown) << cell.first << "," << cell.second;
    }
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}

TEST_F(WeedGrowth, AMoveThatHitsWeedGrowsNone) {
  Board({"RRRG", "BWYB", "PGOY"});
  StartIllness();
  Move();
  // The cascade of that move hits the weed.
  scene->field->BlockCrush(1, 0, true, false);
  Ref<GameObject> weed = On<Weed>(1, 1)->gameObject();
  EXPECT_TRUE(Heard(Heard(), "WeedCrush"));
  EXPECT_EQ(Weed::lastWeedCrush, session->swapEvent);
  // Dying, it keeps its slot and its place in the list until it has withered.
  BoardScene::Frames(5);
  ASSERT_TRUE(weed);
  EXPECT_EQ(Weed::all.size(), 1u);
  EXPECT_FALSE(Slot::GetSlot(1, 1)->gravity);
  AfterMove();
  EXPECT_FALSE(weed);
  EXPECT_TRUE(Weed::all.empty());
  EXPECT_EQ(GameObject::Find("New_Weed"), nullptr);
  EXPECT_EQ(Weed::seed, 0);
  EXPECT_TRUE(Slot::GetSlot(1, 1)->gravity);
  EXPECT_EQ(Slot::GetSlot(1, 1)->GetBlock(), nullptr);
  // The chip above falls into the freed slot.
  ASSERT_TRUE(SettleBoard());
  EXPECT_NE(BoardScene::ChipAt(1, 1), nullptr);
  ExpectCountersAtRest();
}

// The last chip of a cascade has landed and its match waits for detection (0.2 s) while the board already
// rests; the weed must wait for it rather than cover a chip after 0.1 s idle.
TEST_F(WeedGrowth, WeedWaitsForAMatchStillToBeDetected) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool grows;  // beside the match the weed is hit by it, so the move grows none
  };
  const Case cases[] = {
      {"weed beside the match", {"GBYP", "RRRB", "YWGP"}, false},
      {"weed away from the match", {"GBYP", "RRRB", "YPGB", "GBWY"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    session->StartRoutine(session->FindingSolutionsRoutine());
    StartIllness();
    std::vector<Ref<GameObject>> unmatched;
    for (const auto& [key, slot] : Slot::all)
      if (Chip* chip = slot->GetChip(); chip && slot->y != static_cast<int>(c.rows.size()) - 2)
        unmatched.emplace_back(chip->gameObject());
    Heard();
    Move();
    session->gravity = 1;  // the cascade still falling
    BoardScene::Frames(12);
    session->gravity = 0;
    session->GetMovementID();  // its last chip lands beside the others
    bool matchFirst = true;
    ASSERT_TRUE(BoardScene::StepUntil(
        [&] {
          if (GameObject::Find("New_Weed")) matchFirst = matchFirst && session->FindSolutions().empty();
          return session->score > 0;
        },
        60));
    AfterMove();
    EXPECT_TRUE(matchFirst);
    EXPECT_EQ(GameObject::Find("New_Weed") != nullptr, c.grows);
    EXPECT_EQ(Heard(Heard(), "WeedCreate"), c.grows);
    if (!c.grows) {
      for (const Ref<GameObject>& chip : unmatched) EXPECT_TRUE(chip);
    }
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}

TEST_F(WeedGrowth, WalledInWeedKeepsItsDebtAndPaysItOnceASlotIsFree) {
  Board({"WS"});
  StartIllness();
  Move();
  AfterMove();
  EXPECT_EQ(Weed::all.size(), 1u);
  EXPECT_EQ(Weed::seed, 1);
  // The sugar drop leaves the board.
  Chip* sugar = BoardScene::ChipAt(1, 0);
  sugar->ParentRemove();
  GameObject::Destroy(sugar->gameObject());
  Move();
  AfterMove();
  EXPECT_EQ(Weed::all.size(), 2u);
  EXPECT_EQ(Slot::GetSlot(1, 0)->GetBlock(), Weed::all.back());
  // Two were owed, one found room.
  EXPECT_EQ(Weed::seed, 1);
}

TEST_F(WeedGrowth, WeedOwedAtOnceCoversDifferentSlotsEvenWhereTheyAreListedMoreThanOnce) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    // Three free slots for three owed weeds; the middle one is listed three times, the others twice.
    Board({".W.", "W.W"});
    Weed::seed = 3;
    Weed::Grow();
    EXPECT_EQ(Weed::seed, 0);
    ASSERT_EQ(Weed::all.size(), 6u);
    EXPECT_EQ(WeedCells().size(), 6u);
    for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {2, 1}})
      EXPECT_EQ(BoardScene::ChildrenOf(x, y, "New_Weed").size(), 1u) << x << "," << y;
    TearDown();
    SetUp();
  }
}

TEST_F(WeedGrowth, NewWeedIsNotHitInTheEventItGrewIn) {
  Board({"W."});
  Weed::seed = 1;
  Weed::Grow();
  Weed* grown = On<Weed>(1, 0);
  ASSERT_NE(grown, nullptr);
  grown->BlockCrush(false);
  EXPECT_FALSE(grown->destroying);
  grown->BlockCrush(true);
  EXPECT_TRUE(grown->destroying);
}

TEST_F(WeedGrowth, ASlotNoLongerFedThroughNewWeedIsOpenToChipsSlidingIn) {
  // The generator's slot at (1, 1) is the weed's only free neighbour; once covered, the slot below it can
  // be filled only diagonally, by the chip resting at (2, 1).
  Board({"WRG", "3.B"}, {}, {{1, 1}});
  session->isPlaying = false;
  Chip* beside = BoardScene::ChipAt(2, 1);
  EXPECT_FALSE(Slot::GetSlot(1, 0)->GetShadow());
  Weed::seed = 1;
  Weed::Grow();
  ASSERT_NE(On<Weed>(1, 1), nullptr);
  EXPECT_TRUE(Slot::GetSlot(1, 0)->GetShadow());
  session->isPlaying = true;
  ASSERT_TRUE(SettleBoard());
  EXPECT_EQ(BoardScene::ChipAt(1, 0), beside);
  ExpectCountersAtRest();
}

}  // namespace
