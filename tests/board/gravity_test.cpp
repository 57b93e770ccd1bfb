// Falling, sliding and shadows: how resting chips are passed on, how they travel and land, and which
// slots a diagonal slide may fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GravityFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "ui/AudioAssistant.h"

namespace {
// Length of one simulated frame. The expected steps and speed limits below are worked out from it,
// so they follow the scene's frame length rather than a fixed number.
constexpr float dt = BoardScene::kFrame;

class GravityTest : public GravityFixture {};

// Records how far the chip moves in each frame of a 15-slot fall and compares that with the speed
// formula. A stop at a slot on the way would show up as a short step or an early hit, so a single
// run covers both the hand-over between slots and the acceleration.
TEST_F(GravityTest, ARestingChipIsHandedDownAtOnceAndFallsWithoutStoppingFromStartSpeedToTheCap) {
  Build(1, 16);
  Chip* chip = RestingChip(0, 15);
  int ids = session->lastMovementId;
  float y = chip->transform().position().y;
  std::vector<float> steps;
  // The chip starts at rest with move false, so steps.empty() keeps the loop alive until the first
  // step is seen. After that the loop ends when the chip stops, and the 300 frames bound a fall
  // that never ends.
  for (int frame = 0; frame < 300 && (chip->move || steps.empty()); frame++) {
    Frames(1);
    if (frame == 0) {
      EXPECT_EQ(SlotOf(chip), At(0, 14)) << "handed down in the frame the slot noticed it";
    }
    float now = chip->transform().position().y;
    if (now != y) steps.push_back(y - now);
    y = now;
    if (chip->move) {
      ASSERT_EQ(Hits(chip), 0) << "stopped at an intermediate slot, frame " << frame;
    }
  }
  ASSERT_TRUE(AtRestIn(chip, 0, 0)) << "stopped in " << SlotOf(chip)->key();
  ASSERT_GT(steps.size(), 2u);
  int atCap = 0;
  // Every step but the last is a full one, also across slots; the last ends exactly on the slot.
  for (size_t i = 0; i + 1 < steps.size(); i++) {
    // The speed starts at 3, grows by 20 per second and is held at 17, so the cap is reached after
    // (17 - 3) / 20 = 0.7 seconds. The i + 1 is there because the first step already includes one
    // frame of acceleration.
    float speed = std::min(3.0f + 20.0f * dt * static_cast<float>(i + 1), 17.0f);
    EXPECT_NEAR(steps[i], speed * dt, 1e-4f) << "step " << i;
    // Exact comparison works here because std::min returns the 17.0f itself once the cap applies.
    if (speed == 17.0f) atCap++;
  }
  // Shows that the column is long enough to test the cap; otherwise the loop above could pass on
  // the accelerating part alone.
  EXPECT_GT(atCap, 5);
  EXPECT_LE(steps.back(), 17.0f * dt + 1e-4f);
  EXPECT_EQ(Hits(chip), 1);
  // The whole fall takes one movement id, however many slots it crosses.
  EXPECT_EQ(chip->movementID, ids + 1);
  EXPECT_EQ(session->lastMovementId, ids + 1);
  EXPECT_EQ(chip->velocity, 0);
  EXPECT_EQ(session->gravity, 0);
}

// A 2 x 2 board: the chip at (0, 1) rests on (0, 0) and may slide to (1, 0), diagonally below it.
struct SlideCase {
  std::string name;
  bool holeAbove;      // (1, 1) is a hole
  bool wallBeside;     // a wall between (0, 0) and (1, 0)
  bool wallOnTop;      // a wall between (0, 1) and (1, 1)
  bool generatorAbove; // (1, 1) is a generator, so (1, 0) is fed straight from above
  // The expected result: true if the chip ends on (1, 0), false if it stays on (0, 1).
  bool slides;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class DiagonalSlideTest : public GravityFixture, public ::testing::WithParamInterface<SlideCase> {};

// The chip can reach (1, 0) by two L-shaped paths: down through (0, 0) and then across, or across
// through (1, 1) and then down. One open path is enough, but the target must also be in shadow.
TEST_P(DiagonalSlideTest, SlidesOnlyIntoAShadowedSlotReachedByAnLPath) {
  const SlideCase& c = GetParam();
  Layout(2, 2, Side::Bottom, c.holeAbove ? Cells{{1, 1}} : Cells{});
  if (c.generatorAbove) AddGenerator(1, 1)->SetEnabled(false);  // feeds the shadows, drops nothing
  std::vector<std::pair<std::pair<int, int>, Side>> walls;
  if (c.wallBeside) walls.push_back({{0, 0}, Side::Right});
  if (c.wallOnTop) walls.push_back({{0, 1}, Side::Right});
  Link(walls);
  // Guards the cases that expect no slide: the chip has to be held back by the path or the shadow,
  // not by a missing link between the two slots.
  ASSERT_EQ((*At(0, 1))[Side::BottomRight], At(1, 0)) << "the diagonal link itself stays";
  RestingChip(0, 0);
  Chip* chip = RestingChip(0, 1);

  Frames(60);
  if (c.slides)
    EXPECT_TRUE(AtRestIn(chip, 1, 0));
  else
    EXPECT_TRUE(AtRestIn(chip, 0, 1));
  // A chip that is refused the slide never starts to move, so it has no landing to count.
  EXPECT_EQ(Hits(chip), c.slides ? 1 : 0);
  EXPECT_EQ(session->gravity, 0);
}

// The hole at (1, 1) or the wall on top closes the path across then down, and the wall beside (0,
// 0) closes the one down then across. The first two cases close one path each and slide; the next
// two close both and stay. In the last, both paths are open and only the generator's light on (1,
// 0) stops the slide.
INSTANTIATE_TEST_SUITE_P(
    Paths, DiagonalSlideTest,
    ::testing::Values(SlideCase{"DownThenAcross", true, false, false, false, true},
                      SlideCase{"AcrossThenDown", false, true, false, false, true},
                      SlideCase{"CornerOfHoleAndWall", true, true, false, false, false},
                      SlideCase{"CornerOfTwoWalls", false, true, true, false, false},
                      SlideCase{"TargetFedFromAbove", false, false, false, true, false}),
    [](const auto& info) { return info.param.name; });

// The block cuts column 1 off from its generator, which puts (1, 1) and (1, 0) in shadow while
// column 0 stays lit. The chip on (0, 0) stays there throughout, so the chips placed on (0, 1) can
// leave only by a slide.
TEST_F(GravityTest, ASlotUnderABlockIsFilledDiagonallyUntilTheBlockGoesThenFromAbove) {
  Layout(2, 3);
  AddGenerator(0, 2)->SetEnabled(false);
  AddGenerator(1, 2)->SetEnabled(false);
  AddBlock(1, 1);
  Link();
  EXPECT_FALSE(At(1, 2)->GetShadow()) << "a generator's own slot is lit";
  EXPECT_TRUE(At(1, 1)->GetShadow());
  EXPECT_TRUE(At(1, 0)->GetShadow());
  EXPECT_FALSE(At(0, 0)->GetShadow());
  RestingChip(0, 0);
  Chip* beside = RestingChip(0, 1);
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(beside, 1, 0));

  Remove(beside);
  RemoveBlock(1, 1);
  // No frame runs between removing the block and these checks, so the shadows must be up to date
  // as soon as it is gone.
  EXPECT_FALSE(At(1, 1)->GetShadow());
  EXPECT_FALSE(At(1, 0)->GetShadow());
  // (0, 1) is looked at before (1, 1) each frame, so a stale shadow would let its chip slide in first.
  Chip* side = RestingChip(0, 1);
  Chip* above = RestingChip(1, 1);
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(above, 1, 0));
  EXPECT_TRUE(AtRestIn(side, 0, 1));
  EXPECT_EQ(session->gravity, 0);
}

// The board has no generator, so both lower corners are in shadow and open to the chip above the
// middle one. With even odds the mean is 100 of 200 and the standard deviation about 7, so the
// bound of 70 lies more than four deviations away and chance will hardly ever break it.
TEST_F(GravityTest, BothDiagonalsOpenAreChosenAboutEquallyOften) {
  Build(3, 2);
  RestingChip(1, 0);
  Chip* chip = RestingChip(1, 1);
  int left = 0, right = 0;
  for (int trial = 0; trial < 200; trial++) {
    At(1, 1)->SetChip(chip);
    BoardScene::Settle(chip);
    Frames(1);
    if (SlotOf(chip) == At(0, 0)) left++;
    if (SlotOf(chip) == At(2, 0)) right++;
  }
  // Also shows that the slide begins within the single frame given to each trial: a chip that
  // stayed on the centre slot would be counted on neither side.
  EXPECT_EQ(left + right, 200);
  EXPECT_GT(left, 70);
  EXPECT_GT(right, 70);
}

TEST_F(GravityTest, AFallingChipKeepsFallingWhileMatchesResolveAndARestingOneWaits) {
  Build(2, 6);
  Chip* falling = RestingChip(0, 5);
  // This frame must run before matching is set, so that the first chip is already falling when the
  // hold begins. The second chip is placed afterwards, over an empty column, so only the hold
  // keeps it up.
  Frames(1);
  ASSERT_EQ(session->gravity, 1);
  session->matching = 1;
  Chip* resting = RestingChip(1, 5);
  Vector3 start = resting->transform().position();
  ASSERT_TRUE(SettleBoard());
  Frames(20);
  EXPECT_TRUE(AtRestIn(falling, 0, 0));
  EXPECT_EQ(resting->transform().position(), start);
  EXPECT_FALSE(resting->move);

  session->matching = 0;
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(resting, 1, 0));
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(GravityTest, ASlotWhoseGravityIsSwitchedOffKeepsAChipThatArrives) {
  Build(1, 3);
  At(0, 1)->slotGravity->SetEnabled(false);  // as under a branch
  // The chip belongs to (0, 1) but starts at the position of (0, 2), so it still has to travel.
  // Switching off the slot's gravity must stop it from being passed on, not from arriving.
  Chip* chip = NewChip(0, 1, PositionOf(0, 2));
  ASSERT_TRUE(SettleBoard());
  Frames(30);
  EXPECT_TRUE(AtRestIn(chip, 0, 1));
  EXPECT_EQ(Hits(chip), 1);

  At(0, 1)->slotGravity->SetEnabled(true);
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(chip, 0, 0));
}

class ShadowedNeighbourTest : public GravityFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ShadowedNeighbourTest, OnlyALitEmptyNeighbourHoldsMatchingBackWhileChipsMove) {
  bool lit = GetParam();
  Layout(2, 1);
  if (lit) AddGenerator(1, 0)->SetEnabled(false);
  Link();
  Chip* chip = RestingChip(0, 0);
  // This chip has no slot on the board; it is there to raise session->gravity above 0, the
  // condition under which the empty neighbour matters.
  GameObject::Create("Falling")->AddComponent<Chip>();  // counted as moving
  ASSERT_GT(session->gravity, 0);
  EXPECT_EQ(chip->IsMatcheble(), !lit);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, ShadowedNeighbourTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lit" : "Shadowed"; });

class FallingDirectionTest : public GravityFixture, public ::testing::WithParamInterface<Side> {};

TEST_P(FallingDirectionTest, NamesTheFeedingSideAsLinkedBeforeWalls) {
  Side g = GetParam();
  Layout(3, 3, g);
  Link({{{1, 1}, Utils::MirrorSide(g)}});  // a wall on the feeding side of the centre
  EXPECT_EQ(At(1, 1)->slotGravity->fallingDirection, Utils::MirrorSide(g));
  // With gravity to the bottom the offset is (0, -1), which gives (1, 2), the middle of the top
  // row. No slot lies upstream of it, so its falling direction is Null.
  int ux = 1 - Utils::SideOffsetX(g), uy = 1 - Utils::SideOffsetY(g);  // the upstream edge cell
  EXPECT_EQ(At(ux, uy)->slotGravity->fallingDirection, Side::Null);
}

INSTANTIATE_TEST_SUITE_P(Directions, FallingDirectionTest, ::testing::Values(Side::Bottom, Side::Left),
                         [](const auto& info) { return std::string(SideName(info.param)); });

TEST_F(GravityTest, AnImpulseIsCappedSwingsBackAndSettlesExactlyOnTheSlot) {
  Build(1, 1);
  Chip* chip = RestingChip(0, 0);
  Vector3 home = PositionOf(0, 0);
  chip->impulse = Vector3(100, 0, 0);
  Frames(1);
  float first = chip->transform().position().x - home.x;
  EXPECT_GT(first, 0);
  EXPECT_LE(first, 6.0f * dt + 1e-5f) << "the push is held to a speed of 6";
  EXPECT_EQ(session->gravity, 1);
  EXPECT_TRUE(chip->move);

  bool wentBack = false;
  int frames = 0;
  // The hit count is checked only while the chip still moves, because the frame that ends the
  // motion is also the one that counts the landing.
  for (; frames < 600 && chip->move; frames++) {
    Frames(1);
    if (chip->move && chip->transform().position().x < home.x) wentBack = true;
    if (chip->move) {
      EXPECT_EQ(Hits(chip), 0);
    }
  }
  EXPECT_TRUE(wentBack) << "it swings past its slot before it settles";
  // Compared without a tolerance: the chip must end on the slot's position itself, so that small
  // errors do not build up over many pushes.
  EXPECT_EQ(chip->transform().position(), home);
  EXPECT_EQ(chip->impulse, Vector3::zero());
  EXPECT_EQ(chip->impulsParent.z, -1);
  EXPECT_EQ(Hits(chip), 1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(GravityTest, AChipPushedWhileFallingTakesAMovementIdWhenItSettles) {
  // Detection only looks again after a landing; a fall ended by the spring is a landing too, or a match made
  // by that chip would wait on the board for good.
  Build(1, 1);
  Chip* chip = RestingChip(0, 0);
  // Lifting the chip off its own slot starts a fall without a hand-down from another slot, so on
  // this one-slot board the push can come in mid-fall.
  chip->transform().SetPosition(PositionOf(0, 0) + Vector3(0, 0.5f, 0));
  Frames(1);
  ASSERT_TRUE(chip->move);
  chip->impulse = Vector3(1, 0, 0);
  int before = session->lastMovementId;
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(chip, 0, 0));
  EXPECT_GT(session->lastMovementId, before);
  EXPECT_EQ(chip->movementID, session->lastMovementId);
}

TEST_F(GravityTest, APushedChipStandsStillWhileTheGameIsPaused) {
  Build(1, 1);
  Chip* chip = RestingChip(0, 0);
  chip->impulse = Vector3(4, 2, 0);
  Frames(5);
  Vector3 where = chip->transform().position();
  Vector3 impulse = chip->impulse;
  // Makes sure the push has moved the chip before the pause; a chip still at home would pass the
  // checks below without testing anything.
  ASSERT_NE(where, PositionOf(0, 0));
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(chip->transform().position(), where);
  EXPECT_EQ(chip->impulse, impulse) << "the spring must not wind up while nothing moves";
  // Time must run again before the board can settle, since a displaced chip stays where it is at a
  // scale of 0.
  Time::timeScale = 1;
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(chip, 0, 0));
}

class SidewaysGravityTest : public GravityFixture, public ::testing::WithParamInterface<Side> {};

TEST_P(SidewaysGravityTest, ChipsFallAndSlideAlongTheSlotsGravity) {
  Side g = GetParam();
  Build(3, 3, g);
  int dx = Utils::SideOffsetX(g), dy = Utils::SideOffsetY(g);
  // With gravity to the bottom the chip starts on (1, 2), the middle of the top row, and lands on
  // (1, 0). The other directions are the same path turned about the centre.
  Chip* first = RestingChip(1 - dx, 1 - dy);
  ASSERT_TRUE(SettleBoard());
  EXPECT_TRUE(AtRestIn(first, 1 + dx, 1 + dy));
  EXPECT_EQ(Hits(first), 1);

  // The next one stops on the centre and slides on to a corner downstream of it.
  Chip* second = RestingChip(1 - dx, 1 - dy);
  ASSERT_TRUE(SettleBoard());
  Slot* corner = SlotOf(second);
  std::vector<Slot*> corners;
  for (int turn : {1, -1}) {
    // One turn each way from the gravity side gives the two diagonals downstream; for the bottom
    // these lead from the centre to (0, 0) and (2, 0). Either is accepted because the choice
    // between open diagonals is random.
    Side d = Utils::RotateSide(g, turn);
    corners.push_back(At(1 + Utils::SideOffsetX(d), 1 + Utils::SideOffsetY(d)));
  }
  ASSERT_TRUE(corner == corners[0] || corner == corners[1]) << "ended in " << corner->key();
  EXPECT_TRUE(AtRestIn(second, corner->x, corner->y));
  // One hit for the whole trip: changing from the fall to the slide at the centre does not count
  // as a landing.
  EXPECT_EQ(Hits(second), 1);
  EXPECT_EQ(session->gravity, 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, SidewaysGravityTest,
                         ::testing::Values(Side::Bottom, Side::Top, Side::Left, Side::Right),
                         [](const auto& info) { return std::string(SideName(info.param)); });

}  // namespace

TEST_F(GravityTest, TheBoardKnowsWhetherAnySlotIsInShadowThroughClonesAndDestruction) {
  Build(2, 2);
  AddGenerator(0, 1)->SetEnabled(false);
  AddGenerator(1, 1)->SetEnabled(false);
  // The generators were added after the board was built, so the shadows have to be worked out
  // again before they are read.
  SlotGravity::Reshading();
  EXPECT_FALSE(SlotGravity::AnyShadow()) << "every slot fed from above";

  SlotGravity* gravity = At(1, 0)->slotGravity;
  gravity->SetShadow(true);
  gravity->SetShadow(true);  // set twice, counted once
  EXPECT_TRUE(SlotGravity::AnyShadow());
  // The copy is made while the original is in shadow and carries that state with it, so it must be
  // counted on its own. Clearing the original then leaves one shadow on the board.
  GameObject* copy = GameObject::Instantiate(At(1, 0)->gameObject());
  gravity->SetShadow(false);
  EXPECT_TRUE(SlotGravity::AnyShadow()) << "the copy is still in shadow";
  GameObject::Destroy(copy);
  Frames(1);
  EXPECT_FALSE(SlotGravity::AnyShadow());

  gravity->SetShadow(true);
  // The slot is destroyed while still in shadow, without SetShadow(false) first, so its
  // destruction has to take it out of the count.
  GameObject::Destroy(At(1, 0)->gameObject());
  Frames(1);
  EXPECT_FALSE(SlotGravity::AnyShadow()) << "a destroyed slot's shadow is gone with it";
}

// Every chip that comes to rest plays the landing sound, in the frame it lands and not before.
TEST_F(GravityTest, AChipThatComesToRestPlaysChipHit) {
  GameObject* go = GameObject::Create("Audio");
  go->AddComponent<AudioSource>();
  go->AddComponent<AudioSource>();
  auto* audio = go->AddComponent<AudioAssistant>();
  audio->sounds.push_back({"ChipHit", {AudioClip::Create("ChipHit", std::vector<float>(20, 0.f), 1, 100)}});
  auto played = [] {
    return std::count(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), "ChipHit") > 0;
  };
  // The test clears the window itself, each frame, so the window's own routine stays out of the way.
  const float window = AudioAssistant::mixBufferClearDelay;
  AudioAssistant::mixBufferClearDelay = 1e9f;
  Build(1, 6);
  Chip* chip = RestingChip(0, 5);
  int frames = 0;
  while (Hits(chip) == 0 && frames < 300) {
    // Clearing before each frame leaves only that frame's sounds in the buffer. When the loop ends
    // on the first hit, the buffer therefore shows what was played in the landing frame alone.
    AudioAssistant::mixBuffer.clear();
    Frames(1);
    frames++;
    if (Hits(chip) == 0) {
      ASSERT_FALSE(played()) << "frame " << frames << ": still falling";
    }
  }
  AudioAssistant::mixBufferClearDelay = window;
  ASSERT_TRUE(AtRestIn(chip, 0, 0));
  EXPECT_TRUE(played()) << "the landing frame";
}
