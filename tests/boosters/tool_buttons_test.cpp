// The tool buttons of the play screen: what a press opens for each count, when presses are ignored, and
// which buttons a level's limit shows.
#include <algorithm>
#include <set>

#include "BoosterFixture.h"
#include "boosters/BoosterButton.h"

namespace {

TEST_F(BoosterTest, TheSpoonButtonOpensItsPageOnlyWhenASpoonIsOwned) {
  // A damaged negative count owns nothing: it must never open a tool that would spend below zero.
  struct Case {
    int spoons;
    const char* page;
  };
  for (const Case& c : {Case{0, "Store"}, Case{1, "BoosterSpoon"}, Case{-3, "Store"}}) {
    SCOPED_TRACE(c.spoons);
    Launch(QuietLevel(), "spoon:" + std::to_string(c.spoons));
    Play();
    Press(ToolButton("spoon"));
    Settle();
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(BoosterButton::boosterSelectedId, "spoon");
    EXPECT_EQ(Count("spoon"), std::max(c.spoons, 0));  // a stored negative count reads as none
    Scene::Teardown();
  }
}

TEST_F(BoosterTest, PressesWhileChipsFallAreIgnored) {
  Launch(QuietLevel(), "spoon:1;shaker:1");
  Play();
  // A chip at the bottom goes: the column above it falls.
  BoardScene::ChipAt(3, 0)->DestroyChip();
  ASSERT_TRUE(RunUntil([] { return Session()->gravity > 0; }, 2));
  Press(ToolButton("spoon"));
  ASSERT_GT(Session()->gravity + Session()->matching, 0) << "the board came to rest before the press";
  EXPECT_EQ(Page(), "Field");
  Press(ToolButton("shaker"));
  Settle();
  Run(1);
  EXPECT_EQ(Count("shaker"), 1);
  EXPECT_EQ(Page(), "Field");
}

TEST_F(BoosterTest, PressesOnceTheLimitIsUsedUpAreIgnored) {
  // After the last move, and after the offer of more was declined, the board still shows a moment.
  for (Limitation limit : {Limitation::Moves, Limitation::Time}) {
    SCOPED_TRACE(static_cast<int>(limit));
    Launch(QuietLevel(limit), "spoon:1;shaker:1");
    Play();
    Session()->movesCount = 0;
    Session()->timeLeft = 0;
    Press(ToolButton("spoon"));
    Press(ToolButton("shaker"));
    Run(0.3f);
    EXPECT_NE(Page(), "BoosterSpoon");
    EXPECT_NE(Page(), "Store");
    EXPECT_EQ(Count("spoon"), 1);
    EXPECT_EQ(Count("shaker"), 1);
    Scene::Teardown();
  }
}

TEST_F(BoosterTest, EachLimitShowsOnlyTheButtonsMeantForIt) {
  for (Limitation limit : {Limitation::Moves, Limitation::Time}) {
    SCOPED_TRACE(static_cast<int>(limit));
    Launch(QuietLevel(limit), "");
    Play();
    std::set<std::string> shown, meant;
    for (BoosterButton* b : Scene::FindObjectsOfType<BoosterButton>(true)) {
      // The layout of the other orientation is hidden as a whole.
      if (!b->gameObject()->transform.parent()->gameObject()->activeInHierarchy()) continue;
      if (b->gameObject()->activeInHierarchy()) shown.insert(b->boosterItemId);
      for (Limitation l : b->limitationMask)
        if (l == limit) meant.insert(b->boosterItemId);
    }
    EXPECT_EQ(shown, meant);
    EXPECT_EQ(shown.count("hand"), limit == Limitation::Moves ? 1u : 0u);
    EXPECT_GE(shown.size(), 3u);
    Scene::Teardown();
  }
}

}  // namespace
