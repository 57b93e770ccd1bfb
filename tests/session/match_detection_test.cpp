// Match detection: line and square scans from each chip, the universal colour, chips that are not ready,
// whole-board collection, and the chip values the solutions carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/BlastArea.h"
#include "board/SlotGravity.h"
#include "pieces/Jelly.h"
#include "session/MatchFixture.h"

namespace {
using Solution = SessionAssistant::Solution;

std::optional<Solution> Line(int x, int y) { return Slot::GetSlot(x, y)->slotForChip->MatchAnaliz(); }
std::optional<Solution> Square(int x, int y) { return Slot::GetSlot(x, y)->slotForChip->MatchSquareAnaliz(); }

std::vector<std::pair<int, int>> Cells(const Solution& s) {
  std::vector<std::pair<int, int>> cells;
  for (Chip* chip : s.chips) cells.emplace_back(chip->parentSlot->slot->x, chip->parentSlot->slot->y);
  return cells;
}

using Cell = std::pair<int, int>;
}  // namespace

class MatchDetectionTest : public MatchFixture {};

TEST_F(MatchDetectionTest, LoneLineOfThreeIsFoundFromEachOfItsChips) {
  Board({"RRRG"});
  std::vector<Solution> found = session->FindSolutions();
  ASSERT_EQ(found.size(), 3u);
  std::sort(found.begin(), found.end(), [](const Solution& a, const Solution& b) { return a.x < b.x; });
  const std::vector<Cell> expected[] = {{{0, 0}, {1, 0}, {2, 0}}, {{1, 0}, {2, 0}, {0, 0}}, {{2, 0}, {1, 0}, {0, 0}}};
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    const Solution& s = found[static_cast<size_t>(i)];
    EXPECT_EQ(s.x, i);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.id, 0);
    EXPECT_TRUE(s.h);
    EXPECT_FALSE(s.v);
    EXPECT_FALSE(s.q);
    // Origin first, then the Right run, then the Left run, nearest first.
    EXPECT_EQ(Cells(s), expected[i]);
    EXPECT_EQ(s.potential, 6);  // a score level: 2 per plain chip
  }
}

TEST_F(MatchDetectionTest, ShapesGiveOneSolutionFromTheirKeyChip) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    int count;
    bool h, v;
  };
  const Case cases[] = {
      {"line of five, middle", {"RRRRR"}, 2, 0, 5, true, false},
      {"line of five, left end", {"RRRRR"}, 0, 0, 5, true, false},
      {"line of five, right end", {"RRRRR"}, 4, 0, 5, true, false},
      {"vertical line of four, bottom", {"B", "B", "B", "B"}, 0, 0, 4, false, true},
      {"L, corner", {"R..", "R..", "RRR"}, 0, 0, 5, true, true},
      {"T, stem top", {"GGG", ".G.", ".G."}, 1, 2, 5, true, true},
      {"plus, centre", {".Y.", "YYY", ".Y."}, 1, 1, 5, true, true},
      // One Left neighbour and two on Top: only the vertical line counts, and the Left chip is not in it.
      {"one left, two top", {".R", ".R", "RR"}, 1, 0, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    std::optional<Solution> s = Line(c.x, c.y);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->count, c.count);
    EXPECT_EQ(static_cast<int>(s->chips.size()), c.count);
    EXPECT_EQ(s->h, c.h);
    EXPECT_EQ(s->v, c.v);
    EXPECT_EQ(s->chips.front(), At(c.x, c.y));
    NextCase();
  }
}

TEST_F(MatchDetectionTest, OneLeftTwoTopLeavesTheLeftChipOut) {
  Board({".R", ".R", "RR"});
  std::optional<Solution> s = Line(1, 0);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(Cells(*s), (std::vector<Cell>{{1, 0}, {1, 1}, {1, 2}}));
}

TEST_F(MatchDetectionTest, LinesStopAtWhatCannotMatch) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  };
  // Each would be a line of five from the middle without the breaker at x = 2.
  const Case cases[] = {
      {"no slot", {"RR#RR"}},
      {"empty slot", {"RR.RR"}},
      {"other colour", {"RRGRR"}},
      {"stone", {"RRSRR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    EXPECT_TRUE(session->FindSolutions().empty());
    NextCase();
  }
}

TEST_F(MatchDetectionTest, WallsDoNotPartALine) {
  // Walls cut the slots' links for falling; matching goes by board position.
  Board({"RRR"});
  Wall(1, 0, Side::Right);
  std::optional<Solution> s = Line(0, 0);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->count, 3);
}

TEST_F(MatchDetectionTest, ChipInMotionSplitsALine) {
  Board({"RRRRR"});
  SetMoving(At(2, 0));
  EXPECT_TRUE(session->FindSolutions().empty());
  // Once it is at rest again the whole line counts.
  At(2, 0)->move = false;
  At(2, 0)->SetGravity(false);
  std::optional<Solution> s = Line(2, 0);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->count, 5);
}

TEST_F(MatchDetectionTest, UniversalChipBetweenTwoOfAColourCompletesTheirLine) {
  Board({"GUG"});
  for (int x = 0; x < 3; x++) {
    SCOPED_TRACE(x);
    std::optional<Solution> s = Line(x, 0);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->id, 1);
    EXPECT_EQ(s->count, 3);
  }
  EXPECT_EQ(At(1, 0)->id, Chip::universalColor);
}

TEST_F(MatchDetectionTest, UniversalOriginTakesTheBestColour) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int x;
    int id, count;
    bool q;
  };
  const Case cases[] = {
      {"blue pair left, red pair right: a tie goes to the lower id", {"BBURR"}, 2, 0, 3, false},
      {"red pair left, blue pair right: still red", {"RRUBB"}, 2, 0, 3, false},
      {"the longer blue line is worth more", {"BBBURR"}, 3, 2, 4, false},
      // A red line of four and a red square of four are worth the same: the line is tried first.
      {"line beats square within a colour", {"RR..", "URRR"}, 0, 0, 4, false},
      {"a square alone", {"GG", "UG"}, 0, 1, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    std::optional<Solution> s = Line(c.x, 0);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->id, c.id);
    EXPECT_EQ(s->count, c.count);
    EXPECT_EQ(s->q, c.q);
    EXPECT_EQ(At(c.x, 0)->id, Chip::universalColor);
    NextCase();
  }
}

TEST_F(MatchDetectionTest, UniversalOriginInNoMatchYieldsNothingAndKeepsItsColour) {
  Board({"RUB"});
  EXPECT_FALSE(Line(1, 0).has_value());
  EXPECT_FALSE(Square(1, 0).has_value());
  EXPECT_EQ(At(1, 0)->id, Chip::universalColor);
}

TEST_F(MatchDetectionTest, TwoByTwoSquareYieldsFourSquareSolutions) {
  Board({"GGB", "GGB"});
  std::vector<Solution> found = session->FindSolutions();
  ASSERT_EQ(found.size(), 4u);
  for (const Solution& s : found) {
    EXPECT_TRUE(s.q);
    EXPECT_FALSE(s.h || s.v);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(s.id, 1);
    EXPECT_EQ(s.chips.front(), At(s.x, s.y));
  }
  session->squareCombination = false;
  EXPECT_TRUE(session->FindSolutions().empty());
}

TEST_F(MatchDetectionTest, TwoSquaresSharingAnEdgeGiveCountSixFromItsCorners) {
  Board({"PPP", "PPP"});
  // The shared edge is the middle column: its two chips are corners of both squares.
  for (int y = 0; y < 2; y++) {
    SCOPED_TRACE(y);
    std::optional<Solution> s = Square(1, y);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->count, 6);
    std::vector<Cell> cells = Cells(*s);
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<Cell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
  }
  EXPECT_EQ(Square(0, 0)->count, 4);
  // The rows are lines of three as well, so every chip also yields a line solution.
  EXPECT_EQ(session->FindSolutions().size(), 12u);
}

TEST_F(MatchDetectionTest, SquareSetFollowsTheSideOrder) {
  // Around the centre of a 3x3: Top, TopRight, Right; then Bottom, BottomLeft, Left; Right's and Left's
  // squares add only their diagonals.
  Board({"YYY", "YYY", "YYY"});
  std::optional<Solution> s = Square(1, 1);
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(Cells(*s), (std::vector<Cell>{{1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 0}, {0, 0}, {0, 1}, {2, 0}, {0, 2}}));
}

class ChipValueTest : public MatchFixture {};

TEST_F(ChipValueTest, PowerIdTable) {
  const std::pair<int, int> table[] = {{0, 1}, {1, 7}, {2, 12}, {3, 12}, {4, 30}, {5, 0}, {-1, 0}, {10, 0}};
  for (auto [power, value] : table) EXPECT_EQ(Chip::GetPotencial(power), value) << "power id " << power;
}

TEST_F(ChipValueTest, ValueByTarget) {
  // A red chip with a blocker on one side; red still to collect.
  struct Case {
    const char* name;
    FieldTarget target;
    int value;
  };
  const Case cases[] = {
      {"score: 1, itself 1, a blocker 10", FieldTarget::None, 12},
      {"jelly: 1, no jelly, a blocker 5", FieldTarget::Jelly, 6},
      {"blocks: 1, a blocker 10", FieldTarget::Block, 11},
      {"colours: 1, red still wanted 10", FieldTarget::Color, 11},
      {"unknown target", static_cast<FieldTarget>(9), 1},
  };
  Board({"R.", ".."});
  PutBlock(1, 1);
  PutBlock(1, 0);  // diagonal: does not count
  session->countOfEachTargetCount[0] = 3;
  for (const Case& c : cases) {
    level->target = c.target;
    EXPECT_EQ(At(0, 1)->GetPotencial(), c.value) << c.name;
  }
  session->countOfEachTargetCount[0] = 0;
  level->target = FieldTarget::Color;
  EXPECT_EQ(At(0, 1)->GetPotencial(), 1);
}

namespace {
// A special piece whose blast is the chips it is given, following chains as the real kinds do.
class TestBlast : public Component, public BlastArea {
 public:
  std::vector<Chip*> reach;
  void Reach(const BlastCells&, BlastSink& sink) override {
    sink.Own(*GetComponent<Chip>());
    for (Chip* chip : reach) sink.Take(*chip, true);
  }
};

TestBlast* MakeBomb(Chip* chip, int powerId) {
  chip->powerId = powerId;
  return chip->gameObject()->AddComponent<TestBlast>();
}
}  // namespace

TEST_F(ChipValueTest, SpecialPiecesAreWorthWhatTheirBlastReaches) {
  Board({"RGB"});
  TestBlast* bomb = MakeBomb(At(0, 0), 1);
  TestBlast* cross = MakeBomb(At(2, 0), 2);
  bomb->reach = {At(1, 0), At(2, 0)};
  cross->reach = {At(0, 0)};  // the two reach each other: the chain still ends
  std::vector<Chip*> stack;
  At(0, 0)->GetDangeredChips(stack);
  EXPECT_EQ(stack, (std::vector<Chip*>{At(0, 0), At(1, 0), At(2, 0)}));
  // 1, the bomb 7, the plain chip 1, the cross bomb 12.
  EXPECT_EQ(At(0, 0)->GetPotencial(), 21);
  // A chip already in the set adds nothing again.
  EXPECT_EQ(At(1, 0)->GetDangeredChips(stack).size(), 3u);
}

TEST_F(ChipValueTest, LadybirdCountsItselfAndUnknownPiecesNothing) {
  Board({"RG", ".."});
  PutBlock(0, 0);
  PutBlock(1, 0);
  struct Case {
    const char* name;
    int powerId;
    int value;
  };
  // Each chip has a blocker below it, worth 10 when the chip itself is in its danger set.
  const Case cases[] = {
      {"ladybird: itself, power value 0, and its blocker", 5, 11},
      {"unknown power id: an empty danger set", 7, 1},
      {"bomb kind without its component: no blast", 1, 1},
  };
  for (const Case& c : cases) {
    At(0, 1)->powerId = c.powerId;
    EXPECT_EQ(At(0, 1)->GetPotencial(), c.value) << c.name;
  }
}

TEST_F(ChipValueTest, JellyLevelsAskTheJellyOfEachSlot) {
  Board({"RG"});
  level->target = FieldTarget::Jelly;
  Slot* slot = Slot::GetSlot(1, 0);
  Jelly* jelly = GameObject::Create("Jelly_1x0", &slot->transform())->AddComponent<Jelly>();
  slot->SetJelly(jelly);
  EXPECT_EQ(At(1, 0)->GetPotencial(), 101);
  EXPECT_EQ(At(0, 0)->GetPotencial(), 1);
  GameObject::Destroy(jelly->gameObject());
  Frames(1);
  EXPECT_EQ(At(1, 0)->GetPotencial(), 1);
}

TEST_F(ChipValueTest, SugarLevelsValueDropsAboveAndAnExitBelow) {
  // One column falling down; the chip valued sits at (0, 1).
  struct Case {
    const char* name;
    std::vector<std::string> column;  // from the top; '*' a sugar drop
    int exitY;                        // -1: no exit
    int value;
  };
  const Case cases[] = {
      {"two drops above, an exit below", {"*", "*", "R", "G"}, 0, 121},
      {"two drops above, no exit", {"*", "*", "R", "G"}, -1, 21},
      {"a plain chip between does not stop the count", {"*", "G", "R", "G"}, -1, 11},
      {"an empty slot does", {"*", ".", "R", "G"}, -1, 1},
      {"the exit walk passes empty slots", {"G", "G", "R", "."}, 0, 101},
      {"the chip's own slot is the first of the exit walk", {"G", "G", "R", "G"}, 1, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = c.column;
    for (std::string& row : rows)
      if (row == "*") row = "Y";
    Board(rows);
    level->target = FieldTarget::SugarDrop;
    for (int y = 0; y < 4; y++) {
      Slot* slot = Slot::GetSlot(0, y);
      slot->slotGravity = slot->gameObject()->AddComponent<SlotGravity>();
      slot->slotGravity->gravityDirection = Side::Bottom;
      slot->slotGravity->fallingDirection = y < 3 ? Side::Top : Side::Null;
      slot->sugarDropSlot = y == c.exitY;
      if (c.column[static_cast<size_t>(3 - y)] == "*") At(0, y)->chipType = "SugarChip";
    }
    EXPECT_EQ(At(0, 1)->GetPotencial(), c.value);
    NextCase();
  }
}

TEST_F(ChipValueTest, SugarWalksEndOnGravityLoops) {
  Board({"G", "R"});
  level->target = FieldTarget::SugarDrop;
  // Each slot falls into the other and feeds from it: neither walk ever meets an end of its own.
  for (int y = 0; y < 2; y++) {
    Slot* slot = Slot::GetSlot(0, y);
    slot->slotGravity = slot->gameObject()->AddComponent<SlotGravity>();
    slot->slotGravity->gravityDirection = y == 0 ? Side::Top : Side::Bottom;
    slot->slotGravity->fallingDirection = y == 0 ? Side::Top : Side::Bottom;
  }
  EXPECT_EQ(At(0, 0)->GetPotencial(), 1);
  At(0, 1)->chipType = "SugarChip";
  EXPECT_EQ(At(0, 0)->GetPotencial(), 11);
}
