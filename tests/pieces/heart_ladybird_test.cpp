// The rainbow heart's branches and the ladybird's flight and choice of target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "pieces/Block.h"
#include "pieces/Ladybird.h"
#include "pieces/Lightning.h"
#include "pieces/PieceFixture.h"
#include "pieces/RainbowHeart.h"

namespace {

using Cell = std::pair<int, int>;

class HeartAndLadybird : public PieceFixture {
 protected:
  template <class T>
  static std::set<std::pair<uint32_t, uint32_t>> Distinct(const std::vector<Ref<T>>& refs) {
    std::set<std::pair<uint32_t, uint32_t>> ids;
    for (const Ref<T>& r : refs) ids.insert({r.handle().index, r.handle().generation});
    return ids;
  }
  static int CountGone(const std::vector<Ref<GameObject>>& chips) {
    return static_cast<int>(std::count_if(chips.begin(), chips.end(), [](const Ref<GameObject>& c) { return !c; }));
  }
  static std::vector<Ref<GameObject>> AllChipsBut(const Chip* except) {
    std::vector<Ref<GameObject>> chips;
    for (const auto& [key, slot] : Slot::all)
      if (Chip* c = slot->GetChip(); c && c != except) chips.push_back(c->gameObject());
    return chips;
  }
};

TEST_F(HeartAndLadybird, HeartBranchesStrikeEachChipOnceAndHitNoJellyButTheHearts) {
  Board(6, 6);
  Chip* heartChip = Piece("RainbowHeart", 2, 3);
  FillPlain();
  auto jellies = Jellies();
  std::vector<Ref<GameObject>> chips = AllChipsBut(heartChip);
  auto* heart = heartChip->GetComponent<RainbowHeart>();
  Ref<GameObject> heartObject = heartChip->gameObject();
  NextEvent();
  heartChip->DestroyChip();

  std::vector<Ref<Chip>> struck;
  ASSERT_TRUE(BoardScene::StepUntil(
      [&] {
        if (!heartObject) return true;
        struck = heart->chips;
        return false;
      },
      1200));
  Settle({});

  // The heart first, then every chip once.
  ASSERT_FALSE(struck.empty());
  EXPECT_EQ(Distinct(struck).size(), struck.size()) << "a chip was struck twice";
  const int gone = CountGone(chips);
  EXPECT_EQ(gone, static_cast<int>(struck.size()) - 1);
  EXPECT_GT(gone, 0);
  EXPECT_LE(gone, RainbowHeart::branches * 10);
  // 3 points for each scored step: the heart once per branch that moved, each struck chip but the last.
  EXPECT_EQ(scene->session->score, 3 * gone);
  const Cell heartCell(2, 3);
  for (const auto& [cell, jelly] : jellies) EXPECT_EQ(jelly->hits, cell == heartCell ? 1 : 0);
}

TEST_F(HeartAndLadybird, AHeartWithNothingAroundDrawsNoBoltAndGoes) {
  Board(3, 3);
  Chip* heart = Piece("RainbowHeart", 1, 1);
  Ref<GameObject> heartObject = heart->gameObject();
  NextEvent();
  heart->DestroyChip();
  ASSERT_TRUE(BoardScene::StepUntil(
      [&] {
        EXPECT_TRUE(Scene::FindObjectsOfType<Lightning>().empty());
        return !heartObject;
      },
      600));
  Settle({});
  EXPECT_EQ(scene->session->score, 0);
}

TEST_F(HeartAndLadybird, AHeartSetsOffABombMadeInTheEventItWentOffIn) {
  Board(2, 1);
  Chip* heart = Piece("RainbowHeart", 0, 0);
  NextEvent();
  Chip* bomb = Piece("SimpleBomb", 1, 0, 0);  // born in this event: it would keep itself from this event's hits
  Ref<GameObject> bombObject = bomb->gameObject();
  heart->DestroyChip();
  Settle({heart->gameObject(), bombObject});
  EXPECT_FALSE(bombObject);
}

TEST_F(HeartAndLadybird, AHeartSetOffOnItsWayComesToRestAndGoesOff) {
  // Gravity leaves a destroying chip where it is; a heart that waited for a still board while itself
  // counted as falling would wait for ever.
  Board(3, 3);
  Chip* heart = Piece("RainbowHeart", 1, 1);
  FillPlain();
  heart->transform().SetPosition(heart->transform().position() + Vector3(0, 0.9f, 0));
  heart->move = true;
  heart->SetGravity(true);
  NextEvent();
  heart->DestroyChip();
  Settle({heart->gameObject()});
}

TEST_F(HeartAndLadybird, TwoLadybirdsInFlightNeverShareATarget) {
  // Blockers on both sides of (4, 5) make its chip the single best one on this score level.
  Board(6, 6);
  Blocker(5, 5);
  Blocker(3, 5);
  Chip* first = Piece("Ladybird", 0, 0, 1);
  Chip* second = Piece("Ladybird", 1, 0, 2);
  FillPlain();
  Slot* best = Slot::GetSlot(4, 5);
  auto* a = first->GetComponent<Ladybird>();
  auto* b = second->GetComponent<Ladybird>();
  Ref<GameObject> aObject = first->gameObject(), bObject = second->gameObject();
  NextEvent();
  first->DestroyChip();
  second->DestroyChip();

  int bothAiming = 0;
  bool bestAimedAt = false;
  ASSERT_TRUE(BoardScene::StepUntil(
      [&] {
        if (aObject && bObject && a->target && b->target) {
          // The first choice of the pair: one of them takes the best chip, the other must look elsewhere.
          if (!bothAiming++) bestAimedAt = a->target.Get() == best || b->target.Get() == best;
          EXPECT_NE(a->target.Get(), b->target.Get());
        }
        EXPECT_EQ(Distinct(Ladybird::targetStack).size(), Ladybird::targetStack.size());
        return !aObject && !bObject;
      },
      1800));
  Settle({});
  EXPECT_GT(bothAiming, 0);
  EXPECT_TRUE(bestAimedAt);
  EXPECT_TRUE(Ladybird::targetStack.empty());
}

struct LandingCase {
  const char* name;
  int width;
  bool sugar;  // a sugar drop in the last cell: a chip no ladybird strikes
};

TEST_F(HeartAndLadybird, LadybirdsWithNothingToStrikeStillLandEachOnACellOfItsOwn) {
  const std::vector<LandingCase> cases = {{"no other chip", 2, false}, {"only a sugar drop", 3, true}};
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board(c.width, 1);
    Chip* first = Piece("Ladybird", 0, 0, 1);
    Chip* second = Piece("Ladybird", 1, 0, 2);
    if (c.sugar) Rest(scene->field->GetSugarChip(c.width - 1, 0, Vector3()));
    auto jellies = Jellies();
    auto* a = first->GetComponent<Ladybird>();
    auto* b = second->GetComponent<Ladybird>();
    Ref<GameObject> aObject = first->gameObject(), bObject = second->gameObject();
    NextEvent();
    first->DestroyChip();
    second->DestroyChip();
    ASSERT_TRUE(BoardScene::StepUntil(
        [&] {
          if (aObject && bObject && a->target && b->target) {
            EXPECT_NE(a->target.Get(), b->target.Get());
          }
          return !aObject && !bObject;
        },
        1800));
    Settle({});
    // Each took off from its own cell (one jelly hit there) and landed on a cell no other one landed on.
    int landings = 0;
    for (const auto& [cell, jelly] : jellies) {
      int landed = jelly->hits - (cell.first < 2 ? 1 : 0);
      EXPECT_GE(landed, 0);
      EXPECT_LE(landed, 1) << "two ladybirds landed on " << cell.first;
      landings += landed;
    }
    EXPECT_EQ(landings, 2);
  }
}

TEST_F(HeartAndLadybird, ALadybirdsStrikeScores100AndHitsTheBlockerAndJellyThere) {
  Board(3, 3);
  Chip* lady = Piece("Ladybird", 0, 2, 1);
  Plain(2, 0, 3);  // on the bottom row: nothing falls on this board
  auto jellies = Jellies();
  HitBlocker* block = Blocker(2, 0);
  NextEvent();
  lady->DestroyChip();
  Settle({lady->gameObject()});
  EXPECT_EQ(scene->session->score, 100);
  EXPECT_GE(block->hits, 1);
  EXPECT_EQ(jellies[Cell(2, 0)]->hits, 1);
  EXPECT_EQ(jellies[Cell(0, 2)]->hits, 1);
}

TEST_F(HeartAndLadybird, OnABlockLevelALadybirdAimsAtAStandingBlockElseAtAChip) {
  Board(4, 1, {}, FieldTarget::Block);
  Chip* lady = Piece("Ladybird", 0, 0, 1);
  Plain(1, 0, 2);
  std::vector<Block*> blocks;
  for (int x : {2, 3}) {
    Slot* slot = Slot::GetSlot(x, 0);
    Block* block = GameObject::Create("Block_" + std::to_string(x) + "x0", &slot->transform())->AddComponent<Block>();
    block->slot = slot;
    slot->SetBlock(block);
    blocks.push_back(block);
  }
  auto* ladybird = lady->GetComponent<Ladybird>();
  std::set<const Slot*> picked;
  for (int i = 0; i < 40; i++) picked.insert(ladybird->FindTarget());
  EXPECT_EQ(picked, (std::set<const Slot*>{Slot::GetSlot(2, 0), Slot::GetSlot(3, 0)}));

  // One block aimed at by another ladybird, the other broken (it gave its slot up): the chip is left.
  Ladybird::targetStack.push_back(Slot::GetSlot(2, 0));
  Slot::GetSlot(3, 0)->SetBlock(nullptr);
  lady->ParentRemove();
  for (int i = 0; i < 10; i++) EXPECT_EQ(ladybird->FindTarget(), Slot::GetSlot(1, 0));
}

}  // namespace
