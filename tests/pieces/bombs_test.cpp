// Bombs, cross bombs and colour bombs: the birth guard, what each blast reaches, the cross bomb's wave,
// the colour bomb's two passes, danger areas through chains, the radial push and the screen shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Scene.h"
#include "board/SlotForChip.h"
#include "pieces/Branch.h"
#include "pieces/ColorBomb.h"
#include "pieces/CrossBomb.h"
#include "pieces/Lightning.h"
#include "pieces/PieceFixture.h"
#include "session/AnimationAssistant.h"

namespace {

using Cell = std::pair<int, int>;

// A typical blast test here places its pieces first, fills the remaining slots with plain chips,
// takes a Snapshot, starts a new event, destroys the piece, and reads Gone after Settle. The order
// matters: FillPlain skips slots that already hold a chip, the snapshot must see the full board,
// and without a new event a piece made in the current one is still protected by its birth guard.
class Bombs : public PieceFixture {
 protected:
  // Every chip on the board by its cell now, held weakly: a test asks later which of them are gone.
  static std::map<Cell, Ref<GameObject>> Snapshot() {
    // The keys are the cells at the time of the call and are not updated when chips fall, so later
    // results are read in terms of the starting layout.
    std::map<Cell, Ref<GameObject>> chips;
    for (const auto& [key, slot] : Slot::all)
      if (Chip* c = slot->GetChip()) chips[{slot->x, slot->y}] = c->gameObject();
    return chips;
  }
  // A Ref turns false once its object is removed, so this returns the starting cells of removed
  // chips. A chip that merely fell to another cell is not reported, and neither is one that is
  // marked as destroying but still exists.
  static std::set<Cell> Gone(const std::map<Cell, Ref<GameObject>>& chips) {
    std::set<Cell> gone;
    for (const auto& [cell, chip] : chips)
      if (!chip) gone.insert(cell);
    return gone;
  }
  // Needs a chip that is still in a slot, since parentSlot is dereferenced without a check.
  static Cell CellOf(const Chip* chip) {
    Slot* slot = chip->parentSlot->slot;
    return {slot->x, slot->y};
  }
};

TEST_F(Bombs, ABombMadeByAMatchSurvivesTheBlastOfThatMatch) {
  // A red bomb in a red line of four: the match sets the old bomb off and makes a cross bomb beside it,
  // inside the old bomb's ring, in the same event.
  Board(4, 2);
  Chip* old = Piece("SimpleBomb", 0, 0, 0);
  for (int x = 1; x < 4; x++) Plain(x, 0, 0);
  // Alternating colours 1 and 2 keep the upper row free of matches and of red, so the line of four
  // below is the only solution.
  for (int x = 0; x < 4; x++) Plain(x, 1, 1 + x % 2);
  BoardScene::ChipAt(1, 0)->movementID = 5;  // moved last: the new piece is made here
  Ref<GameObject> oldBomb = old->gameObject();

  std::vector<SessionAssistant::Solution> found = scene->session->FindSolutions();
  ASSERT_FALSE(found.empty());
  scene->session->MatchSolutions(found);
  // Read before any frame is stepped: the match must have put the new piece in its slot by the
  // time MatchSolutions returns.
  Chip* made = BoardScene::ChipAt(1, 0);
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->chipType, "CrossBomb");
  Ref<GameObject> madeBomb = made->gameObject();

  // Waits for the old bomb only. The new one has to outlive the whole blast, including the extra
  // frames that Settle runs at its end.
  Settle({oldBomb});
  ASSERT_TRUE(madeBomb);
  EXPECT_FALSE(made->destroying);
  EXPECT_EQ(BoardScene::ChipAt(1, 0), made);
  // The old bomb's ring did go off around it: the chips above are gone (those left fell in from nowhere).
  EXPECT_EQ(BoardScene::ChipAt(0, 1), nullptr);

  // A later event sets it off.
  NextEvent();
  // The same piece that has just survived must now go off, which shows that its protection ends
  // with its birth event and is not permanent.
  made->DestroyChip();
  Settle({madeBomb});
}

// The bomb's own cell is left out of `hit`, because the jelly and score checks treat it
// separately.
struct RingCase {
  const char* name;
  Cell bomb;
  std::set<Cell> hit;  // chips destroyed around it
};

TEST_F(Bombs, ABombHitsTheRingCellsThatExistAndTheJellyUnderItself) {
  const std::vector<RingCase> cases = {
      {"corner", {0, 0}, {{0, 1}, {1, 0}, {1, 1}}},
      {"edge", {1, 0}, {{0, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {"middle", {1, 1}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once, so each case first takes that scene down and then
    // builds its own. Score, slots and jelly counts therefore start afresh.
    TearDown();
    SetUp();
    Board(3, 3);
    Chip* bomb = Piece("SimpleBomb", c.bomb.first, c.bomb.second, 0);
    FillPlain();
    auto jellies = Jellies();
    auto chips = Snapshot();
    // The bomb removes itself as well and would otherwise show up in Gone beside its victims.
    chips.erase(c.bomb);
    NextEvent();
    bomb->DestroyChip();
    Settle({bomb->gameObject()});

    EXPECT_EQ(Gone(chips), c.hit);
    for (const auto& [cell, jelly] : jellies)
      EXPECT_EQ(jelly->hits, cell == c.bomb || c.hit.count(cell) ? 1 : 0) << cell.first << "," << cell.second;
    // Three points for each ring chip and none for the bomb: 9 in the corner, 15 at the edge, 24
    // in the middle.
    EXPECT_EQ(scene->session->score, 3 * static_cast<int>(c.hit.size()));
  }
}

// The cross bomb is lifted 1.4 units above its slot and marked as moving before it is hit. The
// test then catches the first frame on which another chip has gone and checks that the bomb is
// back at its slot's position by then.
TEST_F(Bombs, ACrossBombOnItsWayGoesOffOnlyOnceItSitsInItsSlot) {
  Board(5, 5);
  Chip* cross = Piece("CrossBomb", 2, 2, 0);
  FillPlain();
  auto chips = Snapshot();
  chips.erase({2, 2});
  // Still falling into its slot when it is hit.
  const Vector3 home = cross->transform().position();
  cross->transform().SetPosition(home + Vector3(0, 1.4f, 0));
  cross->move = true;
  cross->SetGravity(true);
  Ref<GameObject> bomb = cross->gameObject();
  NextEvent();
  cross->DestroyChip();

  bool struck = false;
  ASSERT_TRUE(BoardScene::StepUntil(
      [&] {
        bool anyGone = !Gone(chips).empty();
        // Only the first loss matters. The bomb must still exist at that moment, as its position
        // is read through the weak reference.
        if (anyGone && !struck) {
          struck = true;
          EXPECT_TRUE(Chip::SamePosition(bomb->transform.position(), home)) << "it went off on its way";
        }
        return anyGone;
      },
      600));
  Settle({bomb});
  // Row 2 and column 2 without the centre, which makes eight cells. The centre was erased from the
  // snapshot.
  std::set<Cell> expected;
  for (int i = 0; i < 5; i++)
    if (i != 2) expected.insert({i, 2}), expected.insert({2, i});
  EXPECT_EQ(Gone(chips), expected);
}

TEST_F(Bombs, ACrossBombsWaveCrossesHolesOneCellAtATime) {
  Board(7, 1, {{2, 0}, {3, 0}});
  Chip* cross = Piece("CrossBomb", 0, 0, 0);
  FillPlain();
  auto chips = Snapshot();
  chips.erase({0, 0});
  // Filled from the destroying flag and not from object removal, because a chip's object can
  // outlast the moment it was struck.
  std::map<Cell, int> struckAt;  // frame at which each chip began to go
  std::map<Cell, Chip*> live;
  // These are raw pointers and dangle once a chip is removed, so the loop below tests the weak
  // reference in `chips` before it touches one.
  for (const auto& [cell, chip] : chips) live[cell] = chip->GetComponent<Chip>();
  Ref<GameObject> bomb = cross->gameObject();
  NextEvent();
  cross->DestroyChip();
  for (int frame = 0; frame < 120; frame++) {
    for (auto& [cell, chip] : live)
      if (chips[cell] && chip->destroying && !struckAt.count(cell)) struckAt[cell] = frame;
    BoardScene::Frames(1);
  }
  Settle({bomb});
  EXPECT_EQ(Gone(chips), (std::set<Cell>{{1, 0}, {4, 0}, {5, 0}, {6, 0}}));
  // All four chips must have been seen in the destroying state. A missing entry would read as
  // frame 0 through operator[] in the comparison below.
  ASSERT_EQ(struckAt.size(), 4u);
  // Outwards: each cell later than the one before it, the hole crossed at the same pace.
  const std::vector<Cell> outwards = {{1, 0}, {4, 0}, {5, 0}, {6, 0}};
  for (size_t i = 1; i < outwards.size(); i++) EXPECT_LT(struckAt[outwards[i - 1]], struckAt[outwards[i]]);
}

TEST_F(Bombs, TheCrossBombsWaveHitsBlockersWithForce) {
  Board(4, 1);
  Chip* cross = Piece("CrossBomb", 0, 0, 0);
  HitBlocker* block = Blocker(2, 0);
  // The number is set one ahead because NextEvent comes after it.
  block->eventCountBorn = scene->session->eventCount + 1;  // hit already in the event the wave runs in
  NextEvent();
  cross->DestroyChip();
  Settle({cross->gameObject()});
  // HitBlocker counts each call without looking at the event, so the two counts together mean that
  // the wave made exactly one call, with force set.
  EXPECT_EQ(block->hits, 1);
  EXPECT_EQ(block->forced, 1);
}

// `frozen` is the state expected of the chip in the cell, and `inside` is the value Freez should
// return. The two are independent: a branch, a sugar drop or a hole gives no freeze but still
// counts as inside.
struct FreezeCase {
  const char* name;
  Cell cell;
  bool frozen;
  bool inside;
};

TEST_F(Bombs, TheFreezePinsRayChipsExceptUnderABranchOrUndestroyable) {
  Board(4, 2, {{3, 1}});
  Chip* cross = Piece("CrossBomb", 0, 0, 0);
  Chip* plain = Plain(1, 0, 1);
  Chip* underBlock = Plain(2, 0, 2);
  Blocker(2, 0);
  Chip* underBranch = Plain(3, 0, 3);
  Slot* branchSlot = Slot::GetSlot(3, 0);
  // A real Branch is used here, unlike the HitBlocker at (2, 0), because the two cases expect
  // opposite results. It is wired by hand in both directions: the branch gets its slot and the
  // slot its block.
  auto* branch = GameObject::Create("Branch_3x0", &branchSlot->transform())->AddComponent<Branch>();
  branch->slot = branchSlot;
  branchSlot->SetBlock(branch);
  Chip* sugar = Rest(scene->field->GetSugarChip(0, 1, Vector3()));
  std::map<Cell, Chip*> at = {{{1, 0}, plain}, {{2, 0}, underBlock}, {{3, 0}, underBranch}, {{0, 1}, sugar}};

  auto* piece = cross->GetComponent<CrossBomb>();
  const std::vector<FreezeCase> cases = {
      {"plain chip", {1, 0}, true, true},
      {"under a block", {2, 0}, true, true},
      {"under a branch", {3, 0}, false, true},
      {"sugar drop", {0, 1}, false, true},
      {"hole inside the field", {3, 1}, false, true},
      {"outside the field", {4, 0}, false, false},
      {"below the field", {0, -1}, false, false},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(piece->Freez(c.cell.first, c.cell.second), c.inside);
    // Holes and cells outside the field have no chip to look at, so only the return value is
    // checked for them.
    if (at.count(c.cell)) {
      EXPECT_EQ(!at[c.cell]->can_move, c.frozen);
    }
  }
}

TEST_F(Bombs, AColourBombTakesEveryChipOfItsColourAsItStandsAtTheDestroyPass) {
  Board(5, 5);
  Chip* colour = Piece("ColorBomb", 0, 0, 0);
  Chip* otherBomb = Piece("SimpleBomb", 4, 4, 0);
  Chip* blueBomb = Piece("SimpleBomb", 0, 4, 2);
  FillPlain();
  auto chips = Snapshot();
  chips.erase({0, 0});
  // The plain cells where (x + 2y) % 5 is 0, for example (4, 3): 4 + 6 = 10. The cell (0, 0) fits
  // too but holds the colour bomb.
  const std::set<Cell> reds = {{1, 2}, {2, 4}, {3, 1}, {4, 3}};
  for (Cell c : reds) ASSERT_EQ(BoardScene::ChipAt(c.first, c.second)->id, 0);
  Chip* turnsBlue = BoardScene::ChipAt(3, 1);
  Chip* turnsRed = BoardScene::ChipAt(2, 0);
  ASSERT_EQ(turnsRed->id, 2);
  Ref<GameObject> colourObject = colour->gameObject(), otherObject = otherBomb->gameObject();
  NextEvent();
  colour->DestroyChip();

  // Every red chip, the red bomb included, gets its bolt; then two chips change colour.
  const size_t bolts = reds.size() + 1;
  // Stops between the two passes: all five bolts exist, four for plain reds and one for the red
  // bomb, while nothing has been destroyed yet. Changing colours here shows which pass decides the
  // victims.
  ASSERT_TRUE(BoardScene::StepUntil([&] { return Scene::FindObjectsOfType<Lightning>().size() == bolts; }, 120));
  EXPECT_FALSE(turnsRed->destroying);
  turnsBlue->id = 2;
  turnsRed->id = 0;
  Settle({colourObject, otherObject});

  // The red bomb went off in turn and took its ring; the blue bomb stayed.
  std::set<Cell> expected = {{1, 2}, {2, 4}, {4, 3}, {4, 4}, {2, 0}, {3, 4}, {3, 3}};
  EXPECT_EQ(Gone(chips), expected);
  EXPECT_FALSE(blueBomb->destroying);
}

struct DangerCase {
  const char* name;
  std::vector<std::pair<std::string, Cell>> pieces;  // red pieces placed before the plain chips
  Cell origin;
  std::set<Cell> danger;
};

// GetDangeredChips is run on a full board, so every cell has a chip and areas can be compared as
// sets of cells. Pieces that reach each other would recurse without end if chips already on the
// stack were followed again.
TEST_F(Bombs, DangerAreasFollowChainsOnceAndEnd) {
  std::set<Cell> ring11, board;
  for (int x = 0; x < 5; x++)
    for (int y = 0; y < 5; y++) {
      board.insert({x, y});
      if (x <= 2 && y <= 2) ring11.insert({x, y});
    }
  // The 3 x 3 ring plus (3, 2), (4, 2), (2, 3) and (2, 4), which makes 13 cells.
  std::set<Cell> bombAndCross = ring11;
  for (int i = 0; i < 5; i++) bombAndCross.insert({i, 2}), bombAndCross.insert({2, i});
  // The rings around (1, 1) and (2, 1) overlap, and their union is 4 wide and 3 high.
  std::set<Cell> twoBombs;
  for (int x = 0; x <= 3; x++)
    for (int y = 0; y <= 2; y++) twoBombs.insert({x, y});
  std::set<Cell> twoCrosses;
  for (int i = 0; i < 5; i++) twoCrosses.insert({i, 0}), twoCrosses.insert({0, i}), twoCrosses.insert({3, i});

  const std::vector<DangerCase> cases = {
      {"a bomb's ring", {{"SimpleBomb", {1, 1}}}, {1, 1}, ring11},
      {"a cross bomb in a bomb's ring adds its row and column",
       {{"SimpleBomb", {1, 1}}, {"CrossBomb", {2, 2}}}, {1, 1}, bombAndCross},
      {"two bombs in each other's ring", {{"SimpleBomb", {1, 1}}, {"SimpleBomb", {2, 1}}}, {1, 1}, twoBombs},
      {"two cross bombs in one row", {{"CrossBomb", {0, 0}}, {"CrossBomb", {3, 0}}}, {3, 0}, twoCrosses},
      {"a colour bomb follows a bomb of its colour",
       {{"ColorBomb", {0, 0}}, {"SimpleBomb", {4, 4}}},
       {0, 0},
       {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {4, 3}, {4, 4}, {3, 3}, {3, 4}}},
      {"a heart in a bomb's ring brings in the whole board once",
       {{"SimpleBomb", {0, 0}}, {"RainbowHeart", {1, 1}}}, {0, 0}, board},
      {"a ladybird is only itself", {{"Ladybird", {2, 2}}}, {2, 2}, {{2, 2}}},
  };
  for (const DangerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board(5, 5);
    for (const auto& [kind, cell] : c.pieces) Piece(kind, cell.first, cell.second, 0);
    FillPlain();
    std::vector<Chip*> stack;
    BoardScene::ChipAt(c.origin.first, c.origin.second)->GetDangeredChips(stack);
    std::set<Cell> cells;
    for (Chip* chip : stack) cells.insert(CellOf(chip));
    EXPECT_EQ(cells, c.danger);
    // The set drops duplicates, so only comparing its size with that of the stack reveals a chip
    // listed twice.
    EXPECT_EQ(stack.size(), cells.size()) << "a chip was counted twice";
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(CellOf(stack.front()), c.origin);
  }
}

// With its slot gone, the piece has no row or column to report, and it must not list itself
// either.
TEST_F(Bombs, ACrossBombThatLeftItsSlotHasNoDangerArea) {
  Board(3, 1);
  Chip* cross = Piece("CrossBomb", 1, 0, 0);
  FillPlain();
  cross->ParentRemove();
  std::vector<Chip*> stack;
  cross->GetDangeredChips(stack);
  EXPECT_TRUE(stack.empty());
}

// The fall-off uses the distance, while the sign comes from the offset: at x = -4 it is -4 * 10 *
// (1/5)^2 = -1.6. The case at x = 6 needs a cut-off at the radius, since the formula alone would
// give 60 * 0.04 = 2.4.
TEST_F(Bombs, TheRadialPushFallsOffWithTheSquareOfTheDistance) {
  Board(1, 1);
  const float radius = 5, force = 10;
  struct PushCase {
    Vector3 at;
    float expectedX;
  };
  // (x - 0) * 10 * ((5 - x) / 5)^2 along x.
  const std::vector<PushCase> cases = {{{0, 0, 0}, 0}, {{1, 0, 0}, 6.4f}, {{2.5f, 0, 0}, 6.25f},
                                       {{5, 0, 0}, 0}, {{-4, 0, 0}, -1.6f}, {{6, 0, 0}, 0}};
  std::vector<Chip*> chips;
  for (const PushCase& c : cases) {
    Chip* chip = GameObject::Create("Pushed")->AddComponent<Chip>();
    chip->transform().SetPosition(c.at);
    chips.push_back(chip);
  }
  AnimationAssistant::Explode(Vector3(0, 0, 0), radius, force);
  for (size_t i = 0; i < cases.size(); i++) {
    EXPECT_NEAR(chips[i]->impulse.x, cases[i].expectedX, 1e-4f) << "at x = " << cases[i].at.x;
    EXPECT_EQ(chips[i]->impulse.y, 0.f);
  }
}

TEST_F(Bombs, ABombShakesTheScreenSlightlyAndPutsTheCameraBack) {
  Board(3, 3);
  GameObject* cameraObject = GameObject::Create("MainCamera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>();
  // A start away from the origin, so that a camera put back to zero instead of its old place would
  // fail the last check.
  const Vector3 start(0.5f, -0.25f, -10);
  cameraObject->transform.SetPosition(start);
  Chip* bomb = Piece("SimpleBomb", 1, 1, 0);
  Chip* second = Piece("SimpleBomb", 0, 0, 0);
  FillPlain();
  std::vector<Ref<GameObject>> bombs = {bomb->gameObject(), second->gameObject()};
  NextEvent();
  bomb->DestroyChip();
  second->DestroyChip();
  float largest = 0;
  for (int frame = 0; frame < 120; frame++) {
    BoardScene::Frames(1);
    largest = std::max(largest, (cameraObject->transform.position() - start).magnitude());
  }
  EXPECT_GT(largest, 0.f);
  // Two blasts at once still shake within a small share of a cell.
  EXPECT_LT(largest, 0.15f);
  Settle(bombs);
  // Compared without a tolerance: the position has to be restored, as summed offsets could leave a
  // small rounding drift.
  EXPECT_EQ(cameraObject->transform.position(), start);
}

TEST_F(Bombs, ACameraMovedDuringAShakeKeepsThatMove) {
  Board(3, 3);
  GameObject* cameraObject = GameObject::Create("MainCamera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>();
  Chip* bomb = Piece("SimpleBomb", 1, 1, 0);
  Ref<GameObject> bombObject = bomb->gameObject();
  NextEvent();
  bomb->DestroyChip();
  // The camera was never positioned, so it sits at the origin, and any other value means that the
  // shake has begun.
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !(cameraObject->transform.position() == Vector3()); }, 60));
  const Vector3 flown(3, 2, -10);
  cameraObject->transform.SetPosition(flown);
  Settle({bombObject});
  // The end of the shake must neither return the camera to the origin nor leave an offset on the
  // new position.
  EXPECT_EQ(cameraObject->transform.position(), flown);
}

}  // namespace
