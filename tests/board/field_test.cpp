// The board's runtime grids: bounds-checked reads, reading authoring layers, and the first chip generation.
#include <gtest/gtest.h>

#include <set>

#include "board/Field.h"
#include "support/LogCapture.h"
#include "engine/core/Random.h"

namespace {

// Every cell a slot without blocker and with a random chip, as the builder leaves it before the first generation.
Field OpenField(int w, int h, int colors) {
  Field field(w, h);
  field.chipCount = colors;
  for (auto& column : field.slots) column.assign(h, true);
  return field;
}

void ExpectNoEqualNeighbours(const Field& field) {
  for (int x = 0; x < field.width; x++)
    for (int y = 0; y < field.height; y++) {
      SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
      if (x + 1 < field.width) {
        EXPECT_NE(field.chips[x][y], field.chips[x + 1][y]);
      }
      if (y + 1 < field.height) {
        EXPECT_NE(field.chips[x][y], field.chips[x][y + 1]);
      }
    }
}

}  // namespace

TEST(Field, ReadsOutsideTheBoardAreFalseAndZero) {
  Field field = OpenField(3, 2, 6);
  field.chips[2][1] = 4;
  EXPECT_TRUE(field.GetSlot(2, 1));
  EXPECT_EQ(field.GetChip(2, 1), 4);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}}) {
    EXPECT_FALSE(field.GetSlot(x, y));
    EXPECT_EQ(field.GetChip(x, y), 0);
  }
}

TEST(Field, ReadLayerPutsAuthoringRowZeroOnTheTopFieldRow) {
  LevelProfile profile;
  profile.width = 3;
  profile.height = 5;
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 12; x++) profile.SetChip(x, y, 100 + x + 10 * y);
  Field field(profile.width, profile.height);
  field.ReadLayer(field.chips, profile, &LevelProfile::GetChip);
  for (int x = 0; x < 3; x++)
    for (int y = 0; y < 5; y++) EXPECT_EQ(field.chips[x][y], 100 + x + 10 * (4 - y)) << x << ", " << y;
}

TEST(FieldFirstGeneration, SixColoursNeverTouchEqual) {
  for (auto [w, h] : {std::pair{12, 12}, {9, 9}, {1, 12}, {12, 1}, {1, 1}})
    for (uint32_t seed = 1; seed <= 20; seed++) {
      SCOPED_TRACE("board " + std::to_string(w) + " x " + std::to_string(h) + ", seed " + std::to_string(seed));
      Random::InitState(seed);
      Field field = OpenField(w, h, 6);
      field.FirstChipGeneration();
      ASSERT_EQ(field.chips.size(), static_cast<size_t>(w));
      for (const auto& column : field.chips) {
        ASSERT_EQ(column.size(), static_cast<size_t>(h));
        for (int id : column) EXPECT_TRUE(id >= 0 && id <= 5) << id;
      }
      ExpectNoEqualNeighbours(field);
    }
}

TEST(FieldFirstGeneration, ColoursInPlayAreTheFirstMaskEntries) {
  for (uint32_t seed = 1; seed <= 20; seed++) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::InitState(seed);
    Field field = OpenField(9, 9, 3);
    field.FirstChipGeneration();
    std::set<int> used;
    for (const auto& column : field.chips) used.insert(column.begin(), column.end());
    EXPECT_EQ(used, (std::set<int>{field.colorMask[0], field.colorMask[1], field.colorMask[2]}));
    // Drawn bottom-up and left to right, a cell has at most two drawn neighbours, so three colours suffice.
    ExpectNoEqualNeighbours(field);
  }
}

TEST(FieldFirstGeneration, ColourMaskIsASingleCycle) {
  std::set<std::array<int, 6>> seen;
  for (uint32_t seed = 1; seed <= 300; seed++) {
    Random::InitState(seed);
    Field field = OpenField(1, 1, 6);
    field.FirstChipGeneration();
    const std::array<int, 6>& mask = field.colorMask;
    seen.insert(mask);
    // Following the mask from 0 must visit all six colours before coming back: no fixed point, no shorter cycle.
    int colour = 0, steps = 0;
    do {
      ASSERT_TRUE(mask[colour] >= 0 && mask[colour] <= 5);
      colour = mask[colour];
      steps++;
    } while (colour != 0 && steps <= 6);
    EXPECT_EQ(steps, 6) << "seed " << seed;
  }
  EXPECT_GT(seen.size(), 60u);  // of the 120 single cycles, a fair draw meets many in 300 tries
}

TEST(FieldFirstGeneration, CellRules) {
  enum Expect { Empty, Stone, AnyColour, Fixed };
  struct Case {
    bool slot;
    int block;
    int chip;
    Expect expect;
    int logical;  // for Fixed: the logical colour, before the mask
  };
  const Case cases[] = {
      {true, 0, 0, AnyColour, 0},
      {true, 0, 4, Fixed, 3},
      {true, 0, 9, Stone, 0},
      {true, 0, -1, Empty, 0},
      {true, 5, 9, Stone, 0},  // stays a stone code; the builder makes no stone where a blocker stands
      {true, 5, -1, AnyColour, 0},
      {true, 5, 2, Fixed, 1},
      {true, 1, 9, Empty, 0},
      {true, 2, 3, Empty, 0},
      {true, 3, 0, Empty, 0},
      {true, 4, 0, Empty, 0},
      {true, 6, 1, Empty, 0},
      {false, 0, 0, Empty, 0},
      {false, 0, 9, Empty, 0},
      {false, 5, -1, Empty, 0},  // a hole gets no chip even under a branch
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + ", block " + std::to_string(c.block) + ", chip " +
                 std::to_string(c.chip));
    Field field(1, 1);
    field.chipCount = 6;
    field.slots[0][0] = c.slot;
    field.blocks[0][0] = c.block;
    field.chips[0][0] = c.chip;
    field.FirstChipGeneration();
    int id = field.chips[0][0];
    switch (c.expect) {
      case Empty: EXPECT_EQ(id, -1); break;
      case Stone: EXPECT_EQ(id, 9); break;
      case AnyColour: EXPECT_TRUE(id >= 0 && id <= 5) << id; break;
      case Fixed: EXPECT_EQ(id, field.colorMask[c.logical]); break;
    }
  }
}

TEST(FieldFirstGeneration, InvalidChipCodeIsLoggedAndLeavesTheCellEmpty) {
  LogCapture log;
  for (int code : {7, 8, 10}) {
    Field field = OpenField(1, 1, 6);
    field.chips[0][0] = code;
    field.FirstChipGeneration();
    EXPECT_EQ(field.chips[0][0], -1);
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_PRED2(Contains, lines[0], "chip code " + std::to_string(code) + " at (0, 0)");
  }
}

TEST(FieldNewRandomChip, AvoidsAuthoredNeighbours) {
  for (uint32_t seed = 1; seed <= 30; seed++) {
    Random::InitState(seed);
    Field field = OpenField(3, 3, 2);
    field.chips[0][1] = 1;  // left of the centre; the other neighbours are not drawn yet
    field.NewRandomChip(1, 1, true);
    EXPECT_EQ(field.chips[1][1], 2);
    field.chips[1][1] = -1;
    field.NewRandomChip(1, 1, true);
    EXPECT_EQ(field.chips[1][1], -1);
  }
}

TEST(FieldNewRandomChip, EndsWhenEveryColourInPlayIsTaken) {
  for (int colors : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(colors) + " colours");
    Field field = OpenField(3, 3, colors);
    for (int c = 1; c <= colors; c++) {
      auto [x, y] = std::array<std::pair<int, int>, 3>{{{1, 2}, {2, 1}, {1, 0}}}[c - 1];
      field.chips[x][y] = c;
    }
    field.NewRandomChip(1, 1, true);
    EXPECT_TRUE(field.chips[1][1] >= 1 && field.chips[1][1] <= colors) << field.chips[1][1];
  }
}
