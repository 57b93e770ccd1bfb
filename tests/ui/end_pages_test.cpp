// The pages at the end of a level run, played through the real session: the out-of-moves offer shows
// the extra the player can spend, the win page counts the run's score and earns its stars one by one,
// and the pause page's restart and music switch do what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "boosters/BoosterButton.h"
#include "content/SpriteNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/QuorleStoreAssistant.h"
#include "session/SessionFlowFixture.h"
#include "support/PageControls.h"
#include "ui/MuteIcon.h"
#include "ui/ScoreTally.h"
#include "ui/StarType.h"

using page_controls::Control;
using page_controls::Find;
using page_controls::Press;
using page_controls::Shown;

// These tests drive the real session to the end of a level and check what its pages show. Launch
// builds the scene with generated levels and Play starts one; a test then writes the session's
// score, moves or time directly instead of playing swaps. Pages change over several frames, so a
// test waits with RunUntil for the page, and often for CPanel::uiAnimation to reach 0, before it
// presses a control by page and path. Tests that loop over cases call TearDown and SetUp
// themselves, so that each case starts from a new scene.
class EndPagesTest : public SessionFlowTest {
 protected:
  // Level 1 played until its limit is used up and the offer is up and at rest.
  void PlayToOffer(Limitation limit, int moveItems, int timeItems) {
    Launch({NewLevel(limit)});
    Play(1);
    // The items go into the profile before the limit is used up, so the offer finds these counts
    // when it comes up.
    Profile().Item(ItemId::move, moveItems);
    Profile().Item(ItemId::time, timeItems);
    if (limit == Limitation::Moves) session->movesCount = 0;
    else session->timeLeft = 0;
    // Both conditions matter: the offer can already be the current page while its panel is still
    // moving.
    ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 5));
  }
};

TEST_F(EndPagesTest, TheOfferShowsOnlyTheExtraOfTheLevelsLimitAndOnlyWhenThePlayerHoldsOne) {
  struct Case {
    const char* name;
    Limitation limit;
    int moveItems, timeItems;
    const char* offered;  // the button shown, or null
  };
  // Each limit is tried with its own extra and with only the other one, so an offer that just
  // looks for any extra held would fail the second and fourth cases.
  const Case cases[] = {
      {"moves level, moves held", Limitation::Moves, 3, 0, "AddExtraMovesButton"},
      {"moves level, only time held", Limitation::Moves, 0, 2, nullptr},
      {"time level, time held", Limitation::Time, 0, 1, "AddExtraTimeButton"},
      {"time level, only moves held", Limitation::Time, 4, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayToOffer(c.limit, c.moveItems, c.timeItems);
    // With nothing offered, the null check settles the expected value as false for both buttons
    // and no string is built from the null pointer. With "AddExtraMovesButton" offered, the first
    // must show and the second must not.
    for (const char* button : {"AddExtraMovesButton", "AddExtraTimeButton"})
      EXPECT_EQ(Shown("NoMoreMoves", button), c.offered && std::string(c.offered) == button) << button;
    EXPECT_TRUE(Shown("NoMoreMoves", "ContinueButton"));
    // The title says which limit ran out; a player without the extra is told so.
    const bool moves = c.limit == Limitation::Moves;
    EXPECT_TRUE(Shown("NoMoreMoves", moves ? "MovesOffer/Title" : "TimeOffer/Title"));
    EXPECT_FALSE(Shown("NoMoreMoves", moves ? "TimeOffer/Title" : "MovesOffer/Title"));
    EXPECT_EQ(Shown("NoMoreMoves", moves ? "MovesOffer/NoneOwned/Pitch" : "TimeOffer/NoneOwned/Pitch"), !c.offered);

    if (c.offered) {
      // The badge counts what the player holds, and the button spends one of them.
      const int held = moves ? c.moveItems : c.timeItems;
      // The search starts at the offered button, so a Number elsewhere on the page cannot be
      // picked up by mistake.
      GameObject* number = Find(Control("NoMoreMoves", c.offered), "Number");
      ASSERT_NE(number, nullptr);
      EXPECT_EQ(number->GetComponent<Text>()->text, std::to_string(held));
      ASSERT_TRUE(Press("NoMoreMoves", c.offered));
      // Exactly one item is spent: with 3 extra moves held, 2 remain.
      EXPECT_EQ(Profile().Item(moves ? ItemId::move : ItemId::time), held - 1);
      // The count was forced to 0, so the grant alone makes it 5. For time the test only asks that
      // some was given.
      if (moves) EXPECT_EQ(session->movesCount, 5);
      else EXPECT_GT(session->timeLeft, 0.f);
      ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Field"; }, 2));
    } else {
      // Without the extra, Continue gives the level up, which ends on the lose page instead of the
      // field.
      ASSERT_TRUE(Press("NoMoreMoves", "ContinueButton"));
      ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouLose"; }, 5));
    }
    // The pages, session and profile of this case must not reach the next one. The framework runs
    // SetUp before the body and TearDown after it, so ending the loop on SetUp keeps the calls
    // paired.
    TearDown();
    SetUp();
  }
}

TEST_F(EndPagesTest, WithoutTheExtraTheOfferBuysOneInTheStoreAndComesBackToSpendIt) {
  GameObject::Create("StoreAssistant")->AddComponent<QuorleStoreAssistant>();  // before the pages, which list its items
  PlayToOffer(Limitation::Moves, 0, 0);
  EXPECT_FALSE(Shown("NoMoreMoves", "AddExtraMovesButton"));
  ASSERT_TRUE(Shown("NoMoreMoves", "MovesOffer/NoneOwned/GetMoreButton"));
  ASSERT_TRUE(Press("NoMoreMoves", "MovesOffer/NoneOwned/GetMoreButton"));
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Store" && CPanel::uiAnimation == 0; }, 2));
  // The store is opened for one particular item, and this id says which; the name checked next
  // must agree with it.
  EXPECT_EQ(BoosterButton::boosterSelectedId, "move");
  EXPECT_EQ(Control("Store", "Name")->GetComponent<Text>()->text, "Extra moves");

  // Read before the purchase. The test only asks that the seeds went down, so it does not depend
  // on the price.
  const int seeds = Profile().Item(ItemId::seed);
  ASSERT_TRUE(Press("Store", "Pack1/BuyButton"));
  EXPECT_EQ(Profile().Item(ItemId::move), 1);
  EXPECT_LT(Profile().Item(ItemId::seed), seeds);
  ASSERT_TRUE(Press("Store", "CloseButton"));
  // Closing the store must lead back to the offer it was opened from, not to the map.
  ASSERT_TRUE(RunUntil([this] { return OfferShown() && CPanel::uiAnimation == 0; }, 2));
  EXPECT_TRUE(session->isPlaying);  // the level waited on the offer all along
  ASSERT_TRUE(Shown("NoMoreMoves", "AddExtraMovesButton"));
  EXPECT_FALSE(Shown("NoMoreMoves", "MovesOffer/NoneOwned/GetMoreButton"));
  ASSERT_TRUE(Press("NoMoreMoves", "AddExtraMovesButton"));
  // From 0 moves, one extra gives exactly this many. The bought item is then used up, going from 1
  // back to 0.
  EXPECT_EQ(session->movesCount, SessionAssistant::extraMoves);
  EXPECT_EQ(Profile().Item(ItemId::move), 0);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Field"; }, 2));
}

TEST_F(EndPagesTest, TheWinPageCountsTheRunsScoreAndEarnsItsStarsOneByOne) {
  struct Case {
    int score;
    int stars;  // thresholds 100, 200, 300
  };
  // A score of 250 passes 100 and 200 but not 300, so 2 stars. A score of 300 shows that reaching
  // a threshold exactly is enough, and 5000 that a large score still ends at 3 stars within the
  // time allowed.
  const Case cases[] = {{250, 2}, {300, 3}, {5000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    Launch({NewLevel(Limitation::Moves)});
    Play(1);
    // No frame runs between this line and the next, so the session sees the new score together
    // with the used-up moves.
    session->score = c.score;
    session->movesCount = 0;  // no leftover moves to turn into bombs and points
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 10));

    auto* tally = Control("YouWin", "Score")->GetComponent<ScoreTally>();
    ASSERT_NE(tally, nullptr);
    std::vector<double> starTimes;  // real time each star came
    // The condition also serves as the recorder. It notes at most one star per check, so two stars
    // that came together would be stamped one check apart and fail the interval test below.
    ASSERT_TRUE(RunUntil(
        [&] {
          if (tally->starsShown() > static_cast<int>(starTimes.size())) starTimes.push_back(Time::unscaledTime);
          return tally->shownScore() == c.score && static_cast<int>(starTimes.size()) == c.stars;
        },
        4));
    Run(1);  // nothing more comes later
    // The wait above stops as soon as the expected number is reached, so only this check, a second
    // later, catches a star too many.
    EXPECT_EQ(tally->starsShown(), c.stars);
    EXPECT_EQ(Control("YouWin", "Score")->GetComponent<Text>()->text, std::to_string(c.score));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Shown("YouWin", "Star" + std::to_string(i + 1) + "/Earned"), i < c.stars) << "star " << i + 1;
    // Starts at 1 to compare each star with the one before. One frame of slack is allowed because
    // the times are only sampled once per check.
    for (size_t i = 1; i < starTimes.size(); ++i)
      EXPECT_GE(starTimes[i] - starTimes[i - 1], tally->starInterval - kFrame) << "stars " << i << " and " << i + 1;
    // The scores rise from case to case, so this run's score is the best one even if an earlier
    // best were kept.
    EXPECT_EQ(Control("YouWin", "Best")->GetComponent<Text>()->text, "Best: " + std::to_string(c.score));
    TearDown();
    SetUp();
  }
}

TEST_F(EndPagesTest, PauseRestartsTheSameLevelThroughTheLevelList) {
  Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
  // Level 2 is played so that a restart falling back to the first level would be noticed.
  Play(2);
  Scene::SendApplicationPause(true);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Pause" && CPanel::uiAnimation == 0; }, 2));
  // Cleared once the pause page is up, so the list compared at the end holds only the pages that
  // the restart goes through.
  shown.clear();
  ASSERT_TRUE(Press("Pause", "RestartButton"));
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "LevelSelectedPopup"; }, 10));
  EXPECT_FALSE(session->isPlaying);
  // The old board's folder must be gone by the time the level is offered again.
  EXPECT_FALSE(Slot::folder);
  EXPECT_EQ(LevelProfile::main->level, 2);
  EXPECT_EQ(shown, (Names{"Field", "Loading", "LevelList", "LevelSelectedPopup"}));
}

TEST_F(EndPagesTest, PausesMusicSwitchMutesAndUnmutesAndShowsWhichItIs) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  Scene::SendApplicationPause(true);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Pause" && CPanel::uiAnimation == 0; }, 2));
  Image* icon = Control("Pause", "MuteButton/Icon")->GetComponent<Image>();
  ASSERT_NE(icon, nullptr);
  // The sound is on at the start, so the first press has to mute and the second to bring it back.
  for (bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "muting" : "unmuting");
    ASSERT_TRUE(Press("Pause", "MuteButton"));
    // One press must change three things together: the live switch, the stored setting and the
    // picture on the button.
    EXPECT_EQ(AudioAssistant::main->mute, muted);
    EXPECT_EQ(KeyValueStore::GetInt("Mute"), muted ? 1 : 0);
    EXPECT_EQ(icon->sprite, muted ? SpriteNames::iconSoundOff : SpriteNames::iconSoundOn);
  }
  // Switched elsewhere while the page was away: the icon tells the truth when it is back.
  ui->ShowPage("Field");
  ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 2));
  // The loop ended with the sound on, so this direct call mutes it while the pause page is away.
  // The icon must therefore show "off" on return, without its own button having been pressed.
  AudioAssistant::main->MuteButton();
  Scene::SendApplicationPause(true);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Pause"; }, 2));
  EXPECT_EQ(icon->sprite, SpriteNames::iconSoundOff);
}

TEST_F(EndPagesTest, TheBoardsPauseButtonPausesPlayAndResumeGoesBackToIt) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  ASSERT_TRUE(RunUntil([this] { return CPanel::uiAnimation == 0; }, 2));
  ASSERT_TRUE(Press("Field", "PauseButton"));
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Pause" && CPanel::uiAnimation == 0; }, 2));
  // The clock must not move at all during the second of frames that follows, so an exact
  // comparison is right.
  const double before = Time::time;
  Run(1);
  EXPECT_EQ(Time::time, before) << "the game clock stands still on the pause page";
  ASSERT_TRUE(Press("Pause", "ResumeButton"));
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Field"; }, 2));
  EXPECT_TRUE(session->isPlaying);

  // Once the level is over there is nothing to pause.
  session->isPlaying = false;
  // The press itself still succeeds because the button is there; it is the page that must stay the
  // same.
  ASSERT_TRUE(Press("Field", "PauseButton"));
  Run(1);
  EXPECT_EQ(ui->currentPage, "Field");
}

TEST_F(EndPagesTest, TheWinPageOffersTheNextLevelOnlyWhenThereIsOne) {
  // With two levels in the list, level 1 has a successor and level 2 has none.
  for (int level : {1, 2}) {
    SCOPED_TRACE("level " + std::to_string(level) + " of 2");
    Launch({NewLevel(Limitation::Moves), NewLevel(Limitation::Moves)});
    Play(level);
    // Enough points for a win, so that using up the moves leads to the win page and not to the
    // out-of-moves offer.
    session->score = 250;
    session->movesCount = 0;
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 10));
    EXPECT_EQ(Shown("YouWin", "NextLevelButton"), level == 1);
    EXPECT_TRUE(Shown("YouWin", "RestartButton"));
    TearDown();
    SetUp();
  }
}
