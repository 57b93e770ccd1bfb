// The end of a won level run: leftover moves and seconds turned into bombs in batches, every special piece
// set off, and the win screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "session/SessionFlowFixture.h"

namespace {
// A special piece as it appears on the board: when, and how many special pieces were there with it.
struct Appearance {
  double time;
  int alongside;
  std::string kind;
};
}  // namespace

TEST_F(SessionFlowTest, LeftoversBecomeBombsInBatchesOfEightWithACollapseAfterEach) {
  struct Case {
    const char* name;
    Limitation limitation;
    int movesLeft;
    float secondsLeft;
    std::vector<int> batches;
  };
  const Case cases[] = {
      {"time level, 12 s left", Limitation::Time, 0, 12, {4}},
      {"time level, 13 s left: a part of 3 s counts", Limitation::Time, 0, 13, {5}},
      {"move level, 20 moves left", Limitation::Moves, 20, 0, {8, 8, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = NewLevel(c.limitation);
    // Refilled from the top, so the board never runs short of plain chips to turn into bombs.
    for (int x = 0; x < level->width; x++) level->SetGenerator(x, 0, true);
    Launch({level});
    ASSERT_TRUE(board->content->HasItem("SimpleBombRed") && board->content->HasItem("CrossBombRed"));
    // Cascades between batches would otherwise make special pieces of their own.
    session->combinations.clear();
    Play(1);
    if (c.limitation == Limitation::Time) {
      // Right after a tick, so the target check comes well before the next one.
      const float tick = session->timeLeft;
      ASSERT_TRUE(RunUntil([this, tick] { return session->timeLeft != tick; }, 2));
      session->timeLeft = c.secondsLeft;
    } else {
      session->movesCount = c.movesLeft;
    }
    session->score = 300;
    ASSERT_TRUE(RunUntil([this] { return session->targetRoutineIsOver; }, 1));
    if (c.limitation == Limitation::Time) {
      EXPECT_FLOAT_EQ(session->timeLeft, c.secondsLeft);
    }

    std::vector<Handle> seen;
    std::vector<Appearance> appeared;
    ASSERT_TRUE(RunUntil(
        [&] {
          std::vector<Chip*> pieces = session->FindPowerups();
          for (Chip* p : pieces) {
            Handle id = p->Component::id();
            if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
            seen.push_back(id);
            appeared.push_back({Time::time, static_cast<int>(pieces.size()), p->chipType});
          }
          return ui->currentPage == "YouWin";
        },
        120));

    // Batches are told apart by the collapse between them, far longer than the 0.1 s between bombs.
    std::vector<int> batches;
    for (size_t i = 0; i < appeared.size(); i++) {
      if (i == 0 || appeared[i].time - appeared[i - 1].time > 0.3) {
        batches.push_back(0);
        EXPECT_EQ(appeared[i].alongside, 1) << "the batch before was set off first";
      }
      batches.back()++;
      EXPECT_TRUE(appeared[i].kind == "SimpleBomb" || appeared[i].kind == "CrossBomb") << appeared[i].kind;
    }
    EXPECT_EQ(batches, c.batches);
    // Each bomb takes a move and three seconds off.
    if (c.limitation == Limitation::Moves) {
      EXPECT_EQ(session->movesCount, 0);
    } else {
      EXPECT_FLOAT_EQ(session->timeLeft, 0);
    }
    EXPECT_TRUE(session->FindPowerups().empty());
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}

TEST_F(SessionFlowTest, ShieldedAndStuckPiecesDoNotHoldTheWinUp) {
  auto level = NewLevel(Limitation::Moves);
  level->SetBlock(2, BoardScene::AuthoringRow(*level, 2), 5);  // a branch holding the chip at (2, 2)
  Launch({level});
  Play(1);
  Ref<Chip> shielded = board->field->AddPowerup(2, 2, "SimpleBomb");
  ASSERT_TRUE(shielded);
  ASSERT_NE(Slot::GetSlot(2, 2)->GetBlock(), nullptr);
  Chip* stuck = board->field->AddPowerup(6, 6, "CrossBomb");
  ASSERT_NE(stuck, nullptr);
  stuck->destroyable = false;
  Settle();
  session->movesCount = 0;
  session->score = 300;
  bool shieldedWentOff = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        shieldedWentOff = shieldedWentOff || (shielded && shielded->destroying);
        return ui->currentPage == "YouWin";
      },
      30));
  EXPECT_TRUE(shieldedWentOff) << "the branch takes the first hit, the piece goes at the next";
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, FindPowerupsListsTheFiveSpecialKindsOnly) {
  Launch({NewLevel(Limitation::Moves)});
  const std::vector<std::string> special = {"SimpleBomb", "CrossBomb", "ColorBomb", "RainbowHeart", "Ladybird"};
  std::vector<Chip*> made;
  for (const std::string& kind : special) {
    made.push_back(GameObject::Create(kind)->AddComponent<Chip>());
    made.back()->chipType = kind;
  }
  for (const char* other : {"SimpleChip", "SugarChip", "Stone", "BombMixEffect", "simplebomb", "None"})
    GameObject::Create(other)->AddComponent<Chip>()->chipType = other;
  std::vector<Chip*> found = session->FindPowerups();
  std::sort(found.begin(), found.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(found, made);
}

TEST_F(SessionFlowTest, TheWinPopupTellsANewBestScore) {
  struct Case {
    int best;
    int score;
    const char* page;
    int bestAfter;
  };
  const Case cases[] = {{0, 1, "YouWinBestScore", 1}, {500, 501, "YouWinBestScore", 501}, {500, 500, "YouWin", 500},
                        {500, 20, "YouWin", 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Launch({NewLevel(Limitation::Moves)});
    LevelProfile::main = Level::all.at(1);
    if (c.best > 0) Profile().SetScore(1, c.best);
    session->score = c.score;
    session->ShowYouWinPopup();
    EXPECT_EQ(ui->currentPage, c.page);
    EXPECT_EQ(Profile().GetScore(1), c.bestAfter);
    TearDown();
    SetUp();
  }
}
