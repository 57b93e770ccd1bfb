// Level descriptions: defaults, authoring-grid addressing and its guard, and clones sharing their arrays.
#include <gtest/gtest.h>

#include "board/LevelProfile.h"
#include "support/LogCapture.h"

// These defaults cover the full 12 x 12 grid whatever the board size, so on a smaller board the
// exits on row 11 lie outside it.
TEST(LevelProfile, NewDescriptionHasGeneratorsOnTopRowAndExitsOnBottomRow) {
  LevelProfile p;
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 12; x++) {
      // Adds the cell to any failure message, since the loop runs the same checks 144 times.
      SCOPED_TRACE("cell " + std::to_string(x) + ", " + std::to_string(y));
      EXPECT_EQ(p.GetGenerator(x, y), y == 0);
      EXPECT_EQ(p.GetSugarDrop(x, y), y == 11);
      EXPECT_TRUE(p.GetSlot(x, y));
      EXPECT_EQ(p.GetChip(x, y), 0);
      EXPECT_FALSE(p.GetWallV(x, y) || p.GetWallH(x, y));
    }
}

TEST(LevelProfile, AccessorsAddressCellXPlus12Y) {
  LevelProfile p;
  // Cell (5, 7) is 5 + 84 = 89, while its mirror (7, 5) is 67. Unequal coordinates make a swap of
  // x and y show up.
  const int index = 5 + 12 * 7;
  // Member pointers let one loop check every layer of whole numbers: the accessor pair and the
  // array it should address. A row whose accessor reaches another layer's array fails.
  struct IntLayer {
    const char* name;
    void (LevelProfile::*set)(int, int, int);
    int (LevelProfile::*get)(int, int) const;
    LevelProfile::CellArray<int> LevelProfile::*cells;
  };
  const IntLayer intLayers[] = {
      {"gravity", &LevelProfile::SetGravity, &LevelProfile::GetGravity, &LevelProfile::gravity},
      {"teleport", &LevelProfile::SetTeleport, &LevelProfile::GetTeleport, &LevelProfile::teleport},
      {"chip", &LevelProfile::SetChip, &LevelProfile::GetChip, &LevelProfile::chip},
      {"jelly", &LevelProfile::SetJelly, &LevelProfile::GetJelly, &LevelProfile::jelly},
      {"block", &LevelProfile::SetBlock, &LevelProfile::GetBlock, &LevelProfile::block},
      {"powerup", &LevelProfile::SetPowerup, &LevelProfile::GetPowerup, &LevelProfile::powerup},
  };
  for (const IntLayer& layer : intLayers) {
    SCOPED_TRACE(layer.name);
    (p.*layer.set)(5, 7, 3);
    // Reads the array directly. A setter and getter that shared the same wrong index would agree
    // with each other and pass the next check.
    EXPECT_EQ(((p.*layer.cells)->at(index)), 3);
    EXPECT_EQ((p.*layer.get)(5, 7), 3);
    EXPECT_EQ((p.*layer.get)(7, 5), 0);
  }
  struct BoolLayer {
    const char* name;
    void (LevelProfile::*set)(int, int, bool);
    bool (LevelProfile::*get)(int, int) const;
    LevelProfile::CellArray<bool> LevelProfile::*cells;
  };
  const BoolLayer boolLayers[] = {
      {"slot", &LevelProfile::SetSlot, &LevelProfile::GetSlot, &LevelProfile::slot},
      {"generator", &LevelProfile::SetGenerator, &LevelProfile::GetGenerator, &LevelProfile::generator},
      {"sugarDrop", &LevelProfile::SetSugarDrop, &LevelProfile::GetSugarDrop, &LevelProfile::sugarDrop},
      {"wallV", &LevelProfile::SetWallV, &LevelProfile::GetWallV, &LevelProfile::wallV},
      {"wallH", &LevelProfile::SetWallH, &LevelProfile::GetWallH, &LevelProfile::wallH},
  };
  for (const BoolLayer& layer : boolLayers) {
    SCOPED_TRACE(layer.name);
    // Slots start as true and the other four layers as false, so the test writes the opposite of
    // what it finds. Writing a fixed true would prove nothing for slots.
    bool flipped = !(p.*layer.get)(5, 7);
    (p.*layer.set)(5, 7, flipped);
    EXPECT_EQ(((p.*layer.cells)->at(index)), flipped);
    // The mirror cell starts with the same value as (5, 7), so it must still hold the unflipped
    // one.
    EXPECT_EQ((p.*layer.get)(7, 5), !flipped);
  }
}

TEST(LevelProfile, AccessOutsideTheGridIsLoggedAndChangesNothing) {
  LogCapture log;
  LevelProfile p;
  p.SetChip(12, 0, 5);  // would be cell (0, 1) by index alone
  p.SetBlock(0, -1, 2);
  EXPECT_EQ(p.GetChip(0, 1), 0);
  EXPECT_EQ(p.GetBlock(11, 0), 0);
  // Outside the grid a slot reads as false, although slots inside it start as true.
  EXPECT_FALSE(p.GetSlot(-1, 3));
  EXPECT_EQ(p.GetJelly(0, 12), 0);
  // The target counts have six entries, 0 to 5, so 6 is the first index past the end.
  p.SetTargetCount(6, 4);
  EXPECT_EQ(p.GetTargetCount(-1), 0);
  std::vector<std::string> lines = log.Take();
  const char* expected[] = {"SetChip: cell (12, 0) is outside", "SetBlock: cell (0, -1)", "GetSlot: cell (-1, 3)",
                            "GetJelly: cell (0, 12)",           "SetTargetCount: index 6", "GetTargetCount: index -1"};
  // One line per refused call, in call order, while the valid reads in between log nothing. ASSERT
  // keeps the loop below within both lists.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); i++) EXPECT_PRED2(Contains, lines[i], expected[i]);
  for (int i = 0; i < 6; i++) EXPECT_EQ(p.GetTargetCount(i), 0);
}

TEST(LevelProfile, CloneSharesArraysCarriesSettingsAndDropsLevelID) {
  LevelProfile p;
  p.levelID = 77;
  p.level = 4;
  p.width = 5;
  p.chipCount = 4;
  p.thirdStarScore = 999;
  p.buttonPortion = 0.25f;
  p.target = FieldTarget::Jelly;
  p.limitation = Limitation::Time;
  p.duration = 45;
  p.tip = "Jelly hides under the stones";

  // A clone copies the settings but points to the same arrays, so it is not an independent level.
  // The levelID starts again at 0, while the sequence number is carried over.
  std::shared_ptr<LevelProfile> clone = p.GetClone();
  EXPECT_EQ(clone->levelID, 0);
  EXPECT_EQ(clone->level, 4);
  EXPECT_EQ(clone->width, 5);
  EXPECT_EQ(clone->chipCount, 4);
  EXPECT_EQ(clone->thirdStarScore, 999);
  EXPECT_EQ(clone->buttonPortion, 0.25f);
  EXPECT_EQ(clone->target, FieldTarget::Jelly);
  EXPECT_EQ(clone->limitation, Limitation::Time);
  EXPECT_EQ(clone->duration, 45);
  EXPECT_EQ(clone->tip, "Jelly hides under the stones");

  // Writes go in both directions, one through the clone and one through the original, to show that
  // neither side made its own copy. The target counts are shared in the same way.
  clone->SetChip(1, 1, 3);
  p.SetWallH(2, 2, true);
  clone->SetTargetCount(5, 8);
  EXPECT_EQ(p.GetChip(1, 1), 3);
  EXPECT_TRUE(clone->GetWallH(2, 2));
  EXPECT_EQ(p.GetTargetCount(5), 8);

  clone->width = 7;  // settings are the clone's own
  EXPECT_EQ(p.width, 5);
}

TEST(LevelProfile, CopyOwnsItsArrays) {
  LevelProfile p;
  p.SetChip(3, 3, 2);
  p.tip = "kept";
  // Unlike GetClone, the copy constructor duplicates the arrays, so later edits to either level
  // stay apart.
  LevelProfile copy = p;
  EXPECT_EQ(copy.tip, "kept");
  copy.SetChip(3, 3, 5);
  copy.SetTargetCount(0, 9);
  EXPECT_EQ(p.GetChip(3, 3), 2);
  EXPECT_EQ(p.GetTargetCount(0), 0);
  EXPECT_EQ(copy.GetChip(3, 3), 5);

  // Copying a clone must also break the sharing. The clone still points to p's arrays, so a copy
  // that took over its pointers would clear the slot in p as well.
  LevelProfile ofClone = *p.GetClone();
  ofClone.SetSlot(0, 0, false);
  EXPECT_TRUE(p.GetSlot(0, 0));
}
