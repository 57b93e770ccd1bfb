// The start-up boosters: the toggles and the bag, the item taken when the board is built, and the hand-out
// schedule over the level's limit.
#include <vector>

#include "BoosterFixture.h"
#include "boosters/SUBooster.h"
#include "boosters/SUBoosterButton.h"
#include "pieces/RainbowHeart.h"

namespace {

class StartUpTest : public BoosterTest {
 protected:
  // The level popup of level 1, as its button on the map opens it.
  void OpenPopup() {
    Level::LoadLevel(1);
    SettlePanels();
    ASSERT_EQ(Page(), "LevelSelectedPopup");
  }
  static SUBooster* Booster() {
    std::vector<SUBooster*> all = Scene::FindObjectsOfType<SUBooster>();
    return all.empty() ? nullptr : all.front();
  }
  static int HandedOut() {
    SUBooster* b = Booster();
    return b ? b->total() - b->count() : -1;
  }
};

TEST_F(StartUpTest, EquippingBombsTakesExactlyOneWhenTheLevelStartsAndEmptiesTheBag) {
  Launch(QuietLevel(), "bombs:2");
  OpenPopup();
  Press(Toggle("bombs"));
  EXPECT_EQ(SUBoosterButton::bag, std::vector<std::string>{"bombs"});
  EXPECT_EQ(Count("bombs"), 2) << "equipping costs nothing yet";
  // Leaving and reopening the popup keeps the choice.
  UIAssistant::main->ShowPage("LevelList");
  SettlePanels();
  OpenPopup();
  EXPECT_TRUE(Toggle("bombs")->GetComponent<SUBoosterButton>()->equiped());
  EXPECT_TRUE(Toggle("bombs")->transform.Find("Selected")->gameObject()->activeSelf());

  Play();
  EXPECT_EQ(Count("bombs"), 1);
  EXPECT_TRUE(SUBoosterButton::bag.empty());
  EXPECT_EQ(Scene::FindObjectsOfType<SUBooster>().size(), 1u);
  // The first pair is on the board once it is quiet.
  ASSERT_TRUE(RunUntil([] { return HandedOut() == 1; }, 3));
  // The next start of the level has no booster unless it is equipped again.
  Play();
  EXPECT_EQ(Count("bombs"), 1);
  EXPECT_TRUE(Scene::FindObjectsOfType<SUBooster>().empty());
}

TEST_F(StartUpTest, AToggleOfABoosterNotOwnedOpensTheStoreOnIt) {
  Launch(QuietLevel(), "ladybird:0;rainbow:-2");
  for (const char* item : {"ladybird", "rainbow"}) {
    OpenPopup();
    Press(Toggle(item));
    SettlePanels();
    EXPECT_EQ(Page(), "Store");
    EXPECT_EQ(BoosterButton::boosterSelectedId, item);
    EXPECT_TRUE(SUBoosterButton::bag.empty());
    UIAssistant::main->ShowPage("LevelList");
    SettlePanels();
  }
}

TEST_F(StartUpTest, ABoosterWhoseItemIsGoneByTheStartHandsOutNothing) {
  Launch(QuietLevel(), "rainbow:1");
  OpenPopup();
  Press(Toggle("rainbow"));
  SetCount("rainbow", 0);  // spent elsewhere, or a damaged store
  Play();
  Run(2);
  EXPECT_EQ(Count("rainbow"), 0);
  EXPECT_TRUE(SUBoosterButton::bag.empty());
  EXPECT_TRUE(Scene::FindObjectsOfType<SUBooster>().empty());
  EXPECT_TRUE(Scene::FindObjectsOfType<RainbowHeart>().empty());
}

TEST_F(StartUpTest, RainbowOnATwentyMoveLevelComesAtTheStartAndBelowFifteenTenAndFiveMovesLeft) {
  // Refilled from the top: the hearts go off in the chips around them, and the board must stay playable.
  auto level = QuietLevel(Limitation::Moves, 20);
  for (int x = 0; x < 7; ++x) level->SetGenerator(x, BoardScene::AuthoringRow(*level, 6), true);
  Launch(level, "rainbow:1");
  OpenPopup();
  Press(Toggle("rainbow"));
  Play();
  ASSERT_TRUE(RunUntil([] { return HandedOut() == 1; }, 3));
  // Moves counted down as the player would spend them; each unit waits for a quiet board, which a cascade
  // through the refill can take a few seconds to be.
  struct Step {
    int movesLeft;
    int handedOut;
  };
  for (const Step& s : {Step{15, 1}, Step{14, 2}, Step{10, 2}, Step{9, 3}, Step{5, 3}, Step{4, 4}, Step{1, 4}}) {
    SCOPED_TRACE(s.movesLeft);
    Session()->movesCount = s.movesLeft;
    RunUntil([&s] { return HandedOut() == s.handedOut; }, 10);
    Run(3);
    EXPECT_EQ(HandedOut(), s.handedOut);
  }
}

TEST_F(StartUpTest, TenLadybirdsFlyInOverATimedLevel) {
  auto level = QuietLevel(Limitation::Time, 60);
  for (int x = 0; x < 7; ++x) level->SetGenerator(x, BoardScene::AuthoringRow(*level, 6), true);
  Launch(level, "ladybird:1");
  OpenPopup();
  Press(Toggle("ladybird"));
  Play();
  // The time left at each hand-out: one at the start, then one each time another tenth has gone.
  std::vector<float> at;
  int seen = 0;
  RunUntil(
      [&] {
        int now = HandedOut();
        for (; seen < now; ++seen) at.push_back(Session()->timeLeft);
        return seen >= 10 || Session()->timeLeft <= 0;
      },
      70);
  ASSERT_EQ(at.size(), 10u);
  EXPECT_GT(at[0], 57) << "the first comes as soon as the new board is quiet";
  for (size_t k = 1; k < at.size(); ++k) {
    const float share = static_cast<float>(10 - k) / 10 * 60;  // the tenth that must have gone
    EXPECT_LT(at[k], share) << k;
    EXPECT_GT(at[k], share - 4) << k << ": a unit waits for a quiet board, not longer";
  }
}

}  // namespace
