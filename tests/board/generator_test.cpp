// Generators: where and how often they drop chips, the share of stones, and when sugar drops come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GravityFixture.h"
#include "engine/core/Time.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"
#include "pieces/SugarChip.h"

namespace {

class GeneratorTest : public GravityFixture {
 protected:
  // Every slot of the board holds a chip at rest, and no chip is left without a slot.
  void ExpectFullAndAtRest() {
    for (const auto& [key, slot] : Slot::all) {
      Chip* chip = slot->GetChip();
      ASSERT_NE(chip, nullptr) << key;
      EXPECT_TRUE(AtRestIn(chip, slot->x, slot->y)) << key;
    }
    EXPECT_EQ(Scene::FindObjectsOfType<Chip>().size(), Slot::all.Count());
    EXPECT_EQ(session->gravity, 0);
  }
};

TEST_F(GeneratorTest, ABuiltBoardFillsAndAfterLosingChipsRefillsFromItsTopRowAndComesToRest) {
  std::shared_ptr<LevelProfile> board = BoardScene::NewLevel(5, 5);
  for (int x = 0; x < 5; x++) board->SetGenerator(x, 0, true);
  board->SetSlot(1, 2, false);  // a hole mid-column: the two slots under it can only fill diagonally
  session->isPlaying = false;  // nothing falls or refills while the board is being built
  ASSERT_GE(scene->Build(board), 0);
  session->isPlaying = true;
  ASSERT_TRUE(SettleBoard());
  ASSERT_TRUE(At(1, 1)->GetShadow());
  ExpectFullAndAtRest();

  for (auto [x, y] : {std::pair{2, 0}, {2, 1}, {2, 2}, {1, 0}, {4, 4}}) Remove(At(x, y)->GetChip());
  ASSERT_TRUE(SettleBoard());
  ExpectFullAndAtRest();
}

class GeneratorDropTest : public GravityFixture, public ::testing::WithParamInterface<Side> {};

TEST_P(GeneratorDropTest, DropsAChipEvery015SecondsIntoItsOwnSlotFromUpstream) {
  Side g = GetParam();
  Layout(3, 3, g);
  AddGenerator(1, 1);
  Link();
  Side up = Utils::MirrorSide(g);
  Vector3 spawn = PositionOf(1, 1) + Vector3(0.4f * Utils::SideOffsetX(up), 0.4f * Utils::SideOffsetY(up), 0);
  std::vector<double> times;
  for (int frame = 0; frame < 60; frame++) {
    Frames(1);
    for (const auto& [key, slot] : Slot::all) {
      if (slot != At(1, 1)) {
        ASSERT_EQ(slot->GetChip(), nullptr) << key;
      }
    }
    if (Chip* chip = At(1, 1)->GetChip()) {
      times.push_back(Time::time);
      EXPECT_LT(Vector3::Distance(chip->transform().position(), spawn), 1e-5f);
      Remove(chip);  // frees the slot at once, so only the delay holds the next chip back
    }
  }
  ASSERT_GE(times.size(), 5u);
  EXPECT_NEAR(times[0], kFrame, 1e-6) << "the first chip comes at once";
  for (size_t i = 1; i < times.size(); i++) {
    EXPECT_GE(times[i] - times[i - 1], 0.15 - 1e-4);
    EXPECT_LT(times[i] - times[i - 1], 0.15 + kFrame + 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, GeneratorDropTest,
                         ::testing::Values(Side::Bottom, Side::Top, Side::Left, Side::Right),
                         [](const auto& info) { return std::string(SideName(info.param)); });

enum class Hold { Taken, Blocked, SessionOff };

class GeneratorIdleTest : public GravityFixture, public ::testing::WithParamInterface<Hold> {};

TEST_P(GeneratorIdleTest, DropsNothingUntilItsSlotIsFreeAndTheSessionRuns) {
  Layout(1, 1);
  AddGenerator(0, 0);
  Link();
  Chip* pinned = nullptr;
  switch (GetParam()) {
    case Hold::Taken:
      pinned = RestingChip(0, 0);
      pinned->can_move = false;
      break;
    case Hold::Blocked: AddBlock(0, 0); break;
    case Hold::SessionOff: session->SetEnabled(false); break;
  }
  size_t before = Scene::FindObjectsOfType<Chip>().size();
  Frames(30);
  EXPECT_EQ(Scene::FindObjectsOfType<Chip>().size(), before);

  switch (GetParam()) {
    case Hold::Taken: Remove(pinned); break;
    case Hold::Blocked: RemoveBlock(0, 0); break;
    case Hold::SessionOff: session->SetEnabled(true); break;
  }
  Frames(1);
  EXPECT_NE(At(0, 0)->GetChip(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Holds, GeneratorIdleTest, ::testing::Values(Hold::Taken, Hold::Blocked, Hold::SessionOff),
                         [](const auto& info) {
                           switch (info.param) {
                             case Hold::Taken: return "SlotTaken";
                             case Hold::Blocked: return "SlotBlocked";
                             default: return "SessionOff";
                           }
                         });

// A 1 x 1 board whose generator drops a chip every frame; each new chip is taken away at once.
class OneSlotGenerator : public GravityFixture {
 protected:
  void SetUp() override {
    GravityFixture::SetUp();
    Layout(1, 1);
    generator = AddGenerator(0, 0);
    generator->delay = 0;
    Link();
  }

  // The kind of chip the next frame drops. Sugar drops stay on the board, out of the way of the next chip.
  enum class Kind { None, Plain, Stone, Sugar };
  Kind Next() {
    Frames(1);
    Chip* chip = At(0, 0)->GetChip();
    if (!chip) return Kind::None;
    if (chip->GetComponent<SugarChip>()) {
      chip->ParentRemove();
      return Kind::Sugar;
    }
    Kind kind = chip->GetComponent<StoneChip>() ? Kind::Stone : chip->GetComponent<SimpleChip>() ? Kind::Plain : Kind::None;
    Remove(chip);
    return kind;
  }

  SlotGenerator* generator = nullptr;
};

struct PortionCase {
  float buttonPortion;
  int fewestStones;
  int mostStones;
};

class ButtonPortionTest : public OneSlotGenerator, public ::testing::WithParamInterface<PortionCase> {};

TEST_P(ButtonPortionTest, DecidesTheShareOfStones) {
  level->buttonPortion = GetParam().buttonPortion;
  int stones = 0, plain = 0;
  for (int draw = 0; draw < 1000; draw++) {
    Kind kind = Next();
    ASSERT_NE(kind, Kind::None) << "draw " << draw;
    if (kind == Kind::Stone) stones++;
    if (kind == Kind::Plain) plain++;
  }
  EXPECT_EQ(stones + plain, 1000);
  EXPECT_GE(stones, GetParam().fewestStones);
  EXPECT_LE(stones, GetParam().mostStones);
}

// One in five of 1000 is 200, give or take about 13; a stone at 0 needs a draw of exactly 0.
INSTANTIATE_TEST_SUITE_P(Portions, ButtonPortionTest,
                         ::testing::Values(PortionCase{0.0f, 0, 0}, PortionCase{0.2f, 160, 240}),
                         [](const auto& info) { return info.param.buttonPortion == 0 ? "None" : "OneInFive"; });

// Three drops to bring down on a level of 10 moves.
class SugarReleaseTest : public OneSlotGenerator {
 protected:
  void SetUp() override {
    OneSlotGenerator::SetUp();
    level->target = FieldTarget::SugarDrop;
    level->targetSugarDropsCount = 3;
    level->limitation = Limitation::Moves;
    level->moveCount = 10;
    session->movesCount = 10;
    session->creatingSugarDropsCount = 3;
  }

  // Takes every sugar drop off the board, with a frame for the removal that drops nothing meanwhile.
  void ClearDrops() {
    for (SugarChip* drop : Scene::FindObjectsOfType<SugarChip>()) GameObject::Destroy(drop->gameObject());
    generator->SetEnabled(false);
    Frames(1);
    generator->SetEnabled(true);
    ASSERT_EQ(SugarChip::live_count, 0);
  }
};

TEST_F(SugarReleaseTest, TheFirstDropComesAtOnceAndTheNextWhenTheLimitLeftIsDownTo08) {
  EXPECT_EQ(Next(), Kind::Sugar);
  EXPECT_EQ(session->creatingSugarDropsCount, 2);
  for (int moves : {10, 9}) {
    session->movesCount = moves;
    for (int draw = 0; draw < 20; draw++) ASSERT_NE(Next(), Kind::Sugar) << moves << " moves left";
  }
  session->movesCount = 8;  // 0.8 of the limit: 2 * 0.6 / 3 + 0.4 exactly
  EXPECT_EQ(Next(), Kind::Sugar);
  EXPECT_EQ(session->creatingSugarDropsCount, 1);
  EXPECT_EQ(SugarChip::live_count, 2);
}

TEST_F(SugarReleaseTest, ADropThatLeftTheBoardLetsTheNextComeAtOnceUntilAllAreMade) {
  for (int left = 2; left >= 0; left--) {
    EXPECT_EQ(Next(), Kind::Sugar);
    EXPECT_EQ(session->creatingSugarDropsCount, left);
    for (int draw = 0; draw < 10; draw++) ASSERT_NE(Next(), Kind::Sugar) << "while a drop is on the board";
    ClearDrops();
  }
  for (int draw = 0; draw < 20; draw++) ASSERT_NE(Next(), Kind::Sugar) << "all three are made";
  EXPECT_EQ(session->creatingSugarDropsCount, 0);
}

}  // namespace
