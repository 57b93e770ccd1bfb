// The first-time guide: on level 1 before any win a hand slides over a swap that makes a match, until the
// player swaps; never on other levels or once a level was won.
#include <gtest/gtest.h>

#include <string>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/Utils.h"
#include "session/SessionFlowFixture.h"
#include "ui/FirstSwapGuide.h"

class FirstSwapGuideTest : public SessionFlowTest {
 protected:
  // The game's guide and its hand, on top of the fixture's scene.
  void AddGuide() {
    ContentAssistant::main->Register("GuideHand", [] { return GameObject::Create("GuideHand"); });
    GameObject::Create("FirstSwapGuide")->AddComponent<FirstSwapGuide>();
  }
  static GameObject* Hand() { return GameObject::FindAny("GuideHand"); }
};

TEST_F(FirstSwapGuideTest, OnLevelOneBeforeAnyWinAHandShowsAMatchingSwapUntilThePlayerSwaps) {
  Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
  AddGuide();
  KeyValueStore::DeleteKey("FirstPass");
  Play(1);
  ASSERT_TRUE(RunUntil([] { return Hand() != nullptr; }, 3));
  // The hand's path: from one slot to its neighbour, which is a move the player can make.
  std::vector<SessionAssistant::Move> moves = session->FindMoves();
  ASSERT_FALSE(moves.empty());
  const SessionAssistant::Move move = moves.front();
  EXPECT_EQ(std::abs(move.toX - move.fromX) + std::abs(move.toY - move.fromY), 1);
  Slot* from = Slot::GetSlot(move.fromX, move.fromY);
  Slot* to = Slot::GetSlot(move.toX, move.toY);
  float nearFrom = 1e9f, nearTo = 1e9f;
  for (int i = 0; i < 90; ++i) {
    Run(1.f / 60);
    Vector3 p = Hand()->transform.position();
    nearFrom = std::min(nearFrom, (p - from->transform().position()).magnitude());
    nearTo = std::min(nearTo, (p - to->transform().position()).magnitude());
  }
  EXPECT_LT(nearFrom, 0.5f) << "starts at one chip";
  EXPECT_LT(nearTo, 0.5f) << "and slides over to the other";

  // The player makes that swap: it is kept (a match), and the hand goes for good.
  Side side = move.toX > move.fromX ? Side::Right : Side::Top;
  const int moves0 = session->movesCount;
  Chip::Swap(from->GetChip(), side);
  Run(0.5f);
  EXPECT_EQ(session->movesCount, moves0 - 1) << "the shown swap makes a match";
  Settle();
  Run(2);
  EXPECT_EQ(Hand(), nullptr);
}

TEST_F(FirstSwapGuideTest, NoHandOnOtherLevelsOrAfterAWin) {
  struct Case {
    const char* name;
    int level;
    bool won;
  };
  for (const Case& c : {Case{"level 2 before a win", 2, false}, Case{"level 1 after a win", 1, true}}) {
    SCOPED_TRACE(c.name);
    Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
    AddGuide();
    if (!c.won) KeyValueStore::DeleteKey("FirstPass");
    Play(c.level);
    Run(3);
    EXPECT_EQ(Hand(), nullptr);
    TearDown();
    SetUp();
  }
}
