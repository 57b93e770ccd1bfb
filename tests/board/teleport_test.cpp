// Teleports: finding the target, waiting for it to be free, the shrink-and-grow on the way, and the
// shadows a fall through a teleport lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GravityFixture.h"

namespace {

class TeleportTest : public GravityFixture {
 protected:
  // Three columns of two, the middle one holes: a chip resting at (0, 0) is sent to the top of column 2.
  void TwoColumns() {
    // The holes keep the columns apart, so the teleport is the only way from column 0 to column 2.
    Layout(3, 2, Side::Bottom, {{1, 0}, {1, 1}});
    AddTeleport(0, 0, 2, 1);
    Link();
  }
};

TEST_F(TeleportTest, ConvertIDtoPositionTurnsTheAuthoringCellIntoFieldCoordinates) {
  LevelProfile::main = BoardScene::NewLevel(9, 9);
  struct Case {
    int id;
    int2 at;
  };
  // IDs count from 1 along authoring rows of 12, and the field's y is turned over using the
  // level's height. With height 9, id 13 is index 12: x 0 in row 1, so y = 8 - 1 = 7. The width
  // isn't checked: id 12 gives x 11 on a board 9 wide, and id 0 gives (11, 9), one row above the
  // top.
  for (const Case& c : {Case{1, {0, 8}}, Case{12, {11, 8}}, Case{13, {0, 7}}, Case{108, {11, 0}}, Case{0, {11, 9}}})
    EXPECT_EQ(SlotTeleport::ConvertIDtoPosition(c.id), c.at) << "id " << c.id;
}

TEST_F(TeleportTest, InitializeFindsTheTargetOrTakesTheTeleportOffItsSlot) {
  Layout(2, 2);
  AddTeleport(0, 0, 1, 1);
  SlotTeleport* disabled = At(1, 0)->slotTeleport;
  disabled->SetEnabled(false);
  Link();
  EXPECT_EQ(At(0, 0)->slotTeleport->target.Get(), At(1, 1));
  // The slot drops its pointer during linking, but the component itself is gone only after a
  // frame, as checked further down.
  EXPECT_EQ(At(0, 1)->slotTeleport, nullptr) << "id 0 names a cell above the board";
  EXPECT_EQ(At(1, 0)->slotTeleport, disabled) << "a disabled teleport is left as it is";
  Frames(1);
  EXPECT_EQ(At(0, 1)->GetComponent<SlotTeleport>(), nullptr);
  EXPECT_NE(At(0, 0)->GetComponent<SlotTeleport>(), nullptr);
}

class TeleportWaitTest : public TeleportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TeleportWaitTest, KeepsTheChipWhileTheTargetIsTakenOrBlocked) {
  bool blocked = GetParam();
  TwoColumns();
  // Fills the cell under the target, so that the teleported chip comes to rest in (2, 1) instead
  // of falling on.
  RestingChip(2, 0);
  Chip* taken = blocked ? nullptr : RestingChip(2, 1);
  if (blocked) AddBlock(2, 1);
  Chip* chip = RestingChip(0, 0);
  // Far longer than the 13 frames a trip takes, so a chip still in place is really waiting.
  Frames(30);
  EXPECT_TRUE(AtRestIn(chip, 0, 0));

  if (blocked)
    RemoveBlock(2, 1);
  else
    Remove(taken);
  // The chip belongs to the target before it arrives there, so its slot alone doesn't show that
  // the trip is over; can_move is asked for too.
  ASSERT_TRUE(BoardScene::StepUntil([&] { return AtRestIn(chip, 2, 1) && chip->can_move; }, 60));
  EXPECT_EQ(At(0, 0)->GetChip(), nullptr);
  EXPECT_EQ(session->gravity, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, TeleportWaitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Blocked" : "Taken"; });

TEST_F(TeleportTest, AChipShrinksAwayWhereItIsAndGrowsBackInTheTargetThenFallsOn) {
  TwoColumns();
  Chip* chip = RestingChip(0, 0);
  Vector3 from = PositionOf(0, 0);
  // 8 units of scale a second away, 12 back: 8 frames to shrink, then 5 to grow.
  for (int k = 1; k <= 8; k++) {
    Frames(1);
    // With frames of a sixtieth of a second each one takes off 0.133: seven leave 0.067, and the
    // eighth is held at 0 instead of going negative.
    EXPECT_NEAR(chip->transform().localScale.x, std::max(0.f, 1 - 8 * k * kFrame), 1e-5f) << "frame " << k;
    EXPECT_EQ(chip->transform().localScale.y, chip->transform().localScale.x);
    EXPECT_EQ(chip->transform().position(), from) << "it shrinks where it was";
    EXPECT_EQ(SlotOf(chip), At(2, 1)) << "it belongs to the target from the start";
    EXPECT_FALSE(chip->can_move);
  }
  for (int k = 1; k <= 5; k++) {
    Frames(1);
    EXPECT_NEAR(chip->transform().localScale.x, std::min(1.f, 12 * k * kFrame), 1e-5f) << "frame " << k;
    // The jump comes with the first growing frame. The chip is free to move from here, at a scale
    // of 0.2, before it has its full size.
    if (k == 1) {
      EXPECT_EQ(chip->transform().position(), PositionOf(2, 1));
      EXPECT_TRUE(chip->can_move);
    }
  }
  EXPECT_EQ(chip->transform().localScale, Vector3::one());
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(chip, 2, 0));
  // The stop in the target doesn't count as a landing; only the one in (2, 0) does.
  EXPECT_EQ(Hits(chip), 1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(TeleportTest, AFallThroughATeleportLightsTheTargetColumnUpToABlocker) {
  Layout(3, 2);
  // A disabled generator makes no chips but still counts as the source of a fall, so the board
  // stays empty while column 0 is lit.
  AddGenerator(0, 1)->SetEnabled(false);
  AddTeleport(0, 0, 1, 1);
  Link();
  // The light goes down column 0, through the teleport to (1, 1) and on to (1, 0). Nothing falls
  // into column 2, so it alone is in shadow.
  for (int x = 0; x < 3; x++)
    for (int y = 0; y < 2; y++) EXPECT_EQ(At(x, y)->GetShadow(), x == 2) << x << ", " << y;

  AddBlock(1, 0);
  // The blocker's own cell turns dark, while the target above it is still reached.
  SlotGravity::Reshading();
  EXPECT_FALSE(At(1, 1)->GetShadow());
  EXPECT_TRUE(At(1, 0)->GetShadow());
}

}  // namespace
