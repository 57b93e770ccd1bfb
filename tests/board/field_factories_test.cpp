// The board's piece factories, turning pieces into special pieces, and the hit entry points of a cell.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestPieces.h"
#include "board/SlotForChip.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "pieces/SimpleChip.h"
#include "support/BoardScene.h"
#include "support/LogCapture.h"

namespace {

// Each test builds a small board in a fresh scene, calls the field's factories or hit functions
// directly, and compares records that have to agree: the piece a slot holds, the field's grids and
// the session's counters. Setup makes the scene but no board, so a test has to call BuildEmpty or
// Build before it touches a cell. Slots and scene objects are found through global lookups, which
// is why teardown clears the engine scene between tests. Several checks run one frame first,
// because a replaced piece leaves its slot at once while its object is only expected gone a frame
// later.
class FieldFactories : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random draws of a test repeat from run to run.
    Random::InitState(5);
    scene = std::make_unique<BoardScene>();
  }
  void TearDown() override {
    // The board scene is released first, while the engine scene that holds its objects still
    // exists.
    scene.reset();
    Scene::Teardown();
  }

  // A board whose cells start empty.
  void BuildEmpty(int w, int h, int chipCount = 6) {
    auto level = BoardScene::NewLevel(w, h);
    level->chipCount = chipCount;
    // In an open cell without a blocker, chip code -1 means no chip, whereas 0 would ask for a
    // random one.
    level->chip->fill(-1);
    ASSERT_GE(scene->Build(level), 0);
  }

  std::unique_ptr<BoardScene> scene;
};

TEST_F(FieldFactories, APieceNeedsASlot) {
  BuildEmpty(2, 1);
  // Counted after the build, so only objects made by the refused calls below could change the
  // total.
  size_t objects = Scene::ObjectCount();
  LogCapture log;
  EXPECT_EQ(scene->field->GetNewSimpleChip(5, 0, Vector3(0, 0, 0), 1), nullptr);
  EXPECT_EQ(scene->field->GetNewStone(-1, 0, Vector3(0, 0, 0)), nullptr);
  EXPECT_EQ(scene->field->AddPowerup(7, 7, "SimpleBomb"), nullptr);
  // One log line for each of the three refused calls.
  EXPECT_EQ(log.Take().size(), 3u);
  // Nothing was made that could stay counted as moving without ever reaching a slot.
  EXPECT_EQ(Scene::ObjectCount(), objects);
  EXPECT_EQ(scene->session->gravity, 0);
}

TEST_F(FieldFactories, ANewPieceTakesOverFromTheChipInItsSlot) {
  BuildEmpty(2, 1);
  Chip* old = scene->field->GetNewSimpleChip(1, 0, Vector3(0, 4, 0), 2);
  ASSERT_NE(old, nullptr);
  BoardScene::Settle(old);
  // Read after settling, since the chip was created at height 4 and may have moved.
  Vector3 oldPosition = old->transform().position();
  // The position passed in is deliberately far from the old chip, so the check below shows that
  // the old chip's place wins over the argument.
  Chip* stone = scene->field->GetNewStone(1, 0, Vector3(9, 9, 0));
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->transform().position(), oldPosition);
  EXPECT_EQ(BoardScene::ChipAt(1, 0), stone);
  // Released, not destroyed.
  EXPECT_FALSE(old->parentSlot);
  // A destruction still pending would take effect in this frame, so finding the blue chip
  // afterwards proves it was only released.
  BoardScene::Frames(1);
  EXPECT_NE(GameObject::Find("Chip_Blue"), nullptr);
  EXPECT_EQ(scene->field->field->chips[1][0], stone->id);
}

TEST_F(FieldFactories, FactoriesNameTheirPiecesAndKeepTheGridsCurrent) {
  BuildEmpty(3, 1);
  Chip* plain = scene->field->GetNewSimpleChip(0, 0, Vector3(1, 2, 0), 4);
  Chip* sugar = scene->field->GetSugarChip(1, 0, Vector3(1, 2, 0));
  Chip* bomb = scene->field->GetNewBomb(2, 0, "SimpleBomb", Vector3(1, 2, 0), 3);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(sugar, nullptr);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(plain->gameObject()->name(), "Chip_Purple");
  EXPECT_EQ(plain->id, 4);
  EXPECT_EQ(plain->transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(sugar->gameObject()->name(), "Sugar");
  EXPECT_EQ(bomb->gameObject()->name(), "SimpleBombYellow");
  EXPECT_EQ(scene->field->field->chips[0][0], 4);
  EXPECT_EQ(scene->field->field->powerUps[2][0], 1);
  // Checks the link both ways: the slot leads to the chip, and the chip's parent is that same
  // slot's holder.
  for (int x = 0; x < 3; x++) EXPECT_EQ(BoardScene::ChipAt(x, 0)->parentSlot.Get(), Slot::GetSlot(x, 0)->slotForChip);
}

TEST_F(FieldFactories, UnknownSpecialPieceKindsMakeNothing) {
  BuildEmpty(1, 1);
  size_t objects = Scene::ObjectCount();
  EXPECT_EQ(scene->field->GetNewBomb(0, 0, "NoSuchPiece", Vector3(0, 0, 0), 1), nullptr);
  // A known kind whose templates the content does not have.
  SessionAssistant::PowerUps phantom;
  phantom.name = "Phantom";
  phantom.contentName = "PhantomPiece";
  scene->session->powerups.push_back(phantom);
  LogCapture log;
  EXPECT_EQ(scene->field->GetNewBomb(0, 0, "Phantom", Vector3(0, 0, 0), 1), nullptr);
  EXPECT_EQ(Scene::ObjectCount(), objects);
  // Asked to become a kind that does not exist, a chip stays what it is.
  Chip* chip = scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0), 1);
  EXPECT_EQ(scene->field->AddPowerup(0, 0, "NoSuchPiece"), nullptr);
  // Gives a wrongly scheduled removal of the chip the time to show.
  BoardScene::Frames(1);
  EXPECT_EQ(BoardScene::ChipAt(0, 0), chip);
}

TEST_F(FieldFactories, APieceWithoutAColourBecomesASpecialPieceOfADrawnColour) {
  BuildEmpty(1, 1, 1);
  // Held as a Ref because the stone is destroyed during the test: the Ref then tests false, where
  // a plain pointer would dangle.
  Ref<GameObject> stone = scene->field->GetNewStone(0, 0, Vector3(0, 0, 0))->gameObject();
  Chip* bomb = scene->field->AddPowerup(0, 0, "SimpleBomb");
  ASSERT_NE(bomb, nullptr);
  // One colour in play: the draw can give only 0.
  EXPECT_EQ(bomb->id, 0);
  BoardScene::Frames(1);
  EXPECT_FALSE(stone);
  EXPECT_EQ(BoardScene::ChipAt(0, 0), bomb);
}

TEST_F(FieldFactories, RandomPlainChipsAreTheColoursInPlayThroughTheMask) {
  BuildEmpty(1, 1, 2);
  const auto& mask = scene->session->colorMask;
  std::set<int> seen;
  for (int i = 0; i < 60; i++) {
    // Called without a colour, the factory draws one itself.
    Chip* chip = scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0));
    ASSERT_NE(chip, nullptr);
    seen.insert(chip->id);
    GameObject::Destroy(chip->gameObject());
  }
  // The ids are mask entries, not the raw draws 0 and 1. With two colours and 60 even draws,
  // missing one of them is practically impossible.
  EXPECT_EQ(seen, (std::set<int>{mask[0], mask[1]}));
}

TEST_F(FieldFactories, AddPowerupReplacesAChipThatIsNotGoingOff) {
  // The call without coordinates picks its own cell, so several seeds are tried to catch a pick
  // that lands on a matching chip only now and then.
  for (uint32_t seed = 1; seed <= 8; seed++) {
    Random::InitState(seed);
    BuildEmpty(3, 1);
    std::vector<Chip*> chips;
    for (int x = 0; x < 3; x++) chips.push_back(scene->field->GetNewSimpleChip(x, 0, Vector3(0, 0, 0), x));
    BoardScene::SettleAll();
    // With cells 0 and 2 matching, only the chip at x = 1 is left to replace. Its id is 1, so the
    // bomb must come out green.
    chips[0]->GetComponent<SimpleChip>()->SetMatching(true);
    chips[2]->GetComponent<SimpleChip>()->SetMatching(true);
    scene->field->AddPowerup("SimpleBomb");
    Chip* bomb = BoardScene::ChipAt(1, 0);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->gameObject()->name(), "SimpleBombGreen") << "seed " << seed;
    EXPECT_EQ(BoardScene::ChipAt(0, 0), chips[0]);
    EXPECT_EQ(BoardScene::ChipAt(2, 0), chips[2]);
    // Lets the replaced chip's removal finish before the next round builds a new board in the same
    // scene.
    BoardScene::Frames(1);
  }
}

TEST_F(FieldFactories, AddPowerupWithEveryChipGoingOffPlacesNothing) {
  BuildEmpty(2, 1);
  for (int x = 0; x < 2; x++)
    scene->field->GetNewSimpleChip(x, 0, Vector3(0, 0, 0), x)->GetComponent<SimpleChip>()->SetMatching(true);
  scene->field->AddPowerup("SimpleBomb");
  EXPECT_EQ(BoardScene::ChipAt(0, 0)->gameObject()->name(), "Chip_Red");
  EXPECT_EQ(BoardScene::ChipAt(1, 0)->gameObject()->name(), "Chip_Green");
}

TEST_F(FieldFactories, TurningAPlainChipIntoASpecialPieceCountsItAsCollected) {
  BuildEmpty(1, 1);
  // Still on its way in, away from its slot.
  Chip* chip = scene->field->GetNewSimpleChip(0, 0, Vector3(0, 3, 0), 3);
  scene->session->countOfEachTargetCount[3] = 5;
  Chip* bomb = scene->field->AddPowerup(0, 0, "SimpleBomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->id, 3);
  // Where the chip was, not where the holder is.
  EXPECT_EQ(bomb->transform().position(), Vector3(0, 3, 0));
  // The old chip has let go of its slot before any frame runs; its object is checked after the
  // next one.
  EXPECT_FALSE(chip->parentSlot);
  BoardScene::Frames(1);
  EXPECT_EQ(Scene::FindObjectsOfType<SimpleChip>().size(), 0u);
  // The target count goes from 5 to 4, one for the single chip turned, while the score stays
  // untouched.
  EXPECT_EQ(scene->session->countOfEachTargetCount[3], 4);
  EXPECT_EQ(scene->session->score, 0);
}

struct HitCase {
  bool radius, force;
};

TEST_F(FieldFactories, BlockCrushHitsTheCellAndWithItsRadiusTheStraightNeighbours) {
  // Has to come before Build, so that the blockers the board creates are probes. The unchecked
  // casts below rely on it.
  RegisterProbeBlockers(*scene->content);
  for (HitCase c : {HitCase{true, false}, HitCase{true, true}, HitCase{false, false}}) {
    SCOPED_TRACE(std::string("radius ") + (c.radius ? "on" : "off") + ", force " + (c.force ? "on" : "off"));
    auto level = BoardScene::NewLevel(3, 3);
    // Puts a probe in all nine cells, so a hit on a wrong cell is recorded too.
    level->block->fill(1);
    ASSERT_GE(scene->Build(level), 0);
    auto probe = [](int x, int y) { return static_cast<ProbeBlocker*>(Slot::GetSlot(x, y)->GetBlock()); };
    probe(0, 1)->nearCrushable = false;  // a branch-like blocker beside the cell
    scene->field->BlockCrush(1, 1, c.radius, c.force);
    EXPECT_EQ(probe(1, 1)->hits, 1);
    EXPECT_EQ(probe(1, 1)->lastForce, c.force);
    // The three straight neighbours that accept hits from beside them; the fourth, (0, 1), was
    // switched off above and is checked separately.
    for (auto [x, y] : {std::pair{1, 2}, {1, 0}, {2, 1}}) {
      EXPECT_EQ(probe(x, y)->hits, c.radius ? 1 : 0) << x << "," << y;
      // The force is compared only where a hit is expected, since an unhit probe has received
      // none.
      if (c.radius) {
        EXPECT_EQ(probe(x, y)->lastForce, c.force);
      }
    }
    EXPECT_EQ(probe(0, 1)->hits, 0);
    // The diagonal cells stay unhit even with the radius on.
    for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {0, 2}, {2, 0}}) EXPECT_EQ(probe(x, y)->hits, 0) << x << "," << y;
  }
}

TEST_F(FieldFactories, CellLookupsOutsideTheBoardFindNothing) {
  RegisterProbeBlockers(*scene->content);
  auto level = BoardScene::NewLevel(2, 1);
  // On a board one row high, authoring row 0 is also field row 0, so the blocker stands at (0, 0).
  level->SetBlock(0, 0, 4);
  ASSERT_GE(scene->Build(level), 0);
  EXPECT_NE(scene->field->GetBlock(0, 0), nullptr);
  // This cell is on the board but has no blocker, and gives the same null as the cell outside it.
  EXPECT_EQ(scene->field->GetBlock(1, 0), nullptr);
  EXPECT_EQ(scene->field->GetBlock(-1, 0), nullptr);
  EXPECT_EQ(scene->field->GetJelly(0, 0), nullptr);
  scene->field->BlockCrush(5, 5, true, true);  // off the board: nothing to hit, nothing breaks
  // Shows that the outside coordinates were not pulled back onto a cell of the board.
  EXPECT_EQ(static_cast<ProbeBlocker*>(scene->field->GetBlock(0, 0))->hits, 0);
}

}  // namespace
