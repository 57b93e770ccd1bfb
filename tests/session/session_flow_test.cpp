// Level runs from the built board to a win: when a score level ends, how goal levels end, and what the
// first pass and a win record in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/ProfileAssistant.h"
#include "progress/SeedReward.h"
#include "session/SessionFlowFixture.h"

namespace {
// Stands in for the count of Block or jelly pieces that those kinds will report.
int goalPiecesLeft = 0;
// A plain function, so its address can go into blockCounter and jellyCounter; it reads the
// variable at each call, which lets a test change the count in the middle of a run.
int GoalPiecesLeft() { return goalPiecesLeft; }

// The second search starts where the first hit was, so a page shown only before it does not count,
// while other pages may come in between. If the first page was never shown, the answer is false.
bool ShownInOrder(const std::vector<std::string>& shown, const std::string& first, const std::string& then) {
  auto at = std::find(shown.begin(), shown.end(), first);
  return at != shown.end() && std::find(at, shown.end(), then) != shown.end();
}
}  // namespace

// Shows both sides of the limit: with one move left a score of 150 keeps the run open, and the
// same score wins once the moves are gone, without the offer coming up.
TEST_F(SessionFlowTest, ScoreLevelPastTheFirstStarPlaysToItsLastMoveAndIsWon) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  size_t mark = SoundMark();
  session->score = 150;  // past the first star, short of the third
  session->movesCount = 1;
  Run(3);
  EXPECT_FALSE(session->targetRoutineIsOver);
  EXPECT_FALSE(session->reachedTheTarget);
  EXPECT_TRUE(session->isPlaying);

  session->movesCount = 0;  // the last move
  session->swapEvent++;
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 20));
  EXPECT_TRUE(session->reachedTheTarget);
  EXPECT_TRUE(ShownInOrder(shown, "TargetIsReached", "YouWin"));
  EXPECT_EQ(Count(shown, "NoMoreMoves"), 0);
  Names sounds = SoundsSince(mark);
  EXPECT_EQ(Count(sounds, "NoMoreMoves"), 0);
  EXPECT_EQ(Count(sounds, "TargetIsReached"), 1);
  EXPECT_EQ(Count(sounds, "YouWin"), 1);
  EXPECT_FALSE(Slot::folder);
  EXPECT_FALSE(AnimationAssistant::main->iteraction);
  EXPECT_FALSE(session->isPlaying);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, AWinThatBeatsTheKeptScoreShowsTheBestScorePage) {
  struct Case {
    int kept;
    int score;
    const char* page;
  };
  // Only a score above the kept one is a new best: 150 over 120 gets the best score page, while
  // 150 over 150 and 150 under 200 get the plain one.
  const Case cases[] = {{0, 150, "YouWin"}, {120, 150, "YouWinBestScore"}, {150, 150, "YouWin"}, {200, 150, "YouWin"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kept) + " kept, " + std::to_string(c.score) + " scored");
    Launch({NewLevel(Limitation::Moves)});
    Play(1);
    // Has to be in place before the run ends, because the win compares with it and may replace it.
    ProfileAssistant::main->local_profile->SetScore(1, c.kept);
    session->score = c.score;
    session->movesCount = 0;
    // Either win page ends the wait, so a wrong one fails at the comparison below instead of
    // running into the timeout.
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin" || ui->currentPage == "YouWinBestScore"; }, 20));
    EXPECT_EQ(ui->currentPage, c.page);
    EXPECT_EQ(ProfileAssistant::main->local_profile->GetScore(1), std::max(c.kept, c.score));
    // The framework sets the fixture up once per test, not per row, so each row ends by rebuilding
    // it. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// A score of 120 holds one star and 250 holds two, so the win pays for one star, not for two.
TEST_F(SessionFlowTest, AWinPaysSeedsForEachStarNewToTheLevelAndStoresThem) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  UserProfile& profile = *ProfileAssistant::main->local_profile;
  profile.SetScore(1, 120);  // one star of three already given
  // Read before the win, so the difference measured afterwards is what the win paid.
  const int seeds = profile.Item(ItemId::seed);
  session->score = 250;
  session->movesCount = 0;
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWinBestScore"; }, 20));
  EXPECT_EQ(profile.Item(ItemId::seed), seeds + SeedReward::seedsPerStar);
  // Looks into the stored text itself, since a balance changed only in memory would pass the check
  // above.
  EXPECT_NE(KeyValueStore::GetString(UserProfileUtils::inventoryKey)
                .find("seed:" + std::to_string(seeds + SeedReward::seedsPerStar)),
            std::string::npos);
}

TEST_F(SessionFlowTest, ReachingTheThirdStarEndsTheLevelWithinACheckPeriod) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  session->movesCount = 2;
  // One point short of the third star. The second run here spans about three check periods of 0.33
  // s, so the target has been looked at and found open.
  session->score = 299;
  Run(1);
  EXPECT_FALSE(session->targetRoutineIsOver);

  session->score = 300;
  const double reached = Time::time;
  ASSERT_TRUE(RunUntil([this] { return session->targetRoutineIsOver; }, 1));
  // The score may change just after a check, so a full period can pass, plus the frame in which
  // the wait notices it and a little for rounding.
  EXPECT_LE(Time::time - reached, 0.33 + kFrame + 1e-4);
  EXPECT_TRUE(session->reachedTheTarget);
  EXPECT_GT(session->movesCount, 0);  // ended early, with moves to spare

  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 20));
  EXPECT_EQ(Count(shown, "NoMoreMoves"), 0);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, GoalLevelsEndOnceTheGoalHoldsWithTheFirstStar) {
  struct Case {
    const char* name;
    FieldTarget target;
    // The three steps run in this order: author changes the level before it is launched,
    // expectStart looks at the counters once play has begun, and reachGoal then sets them as if
    // the goal had been met.
    std::function<void(LevelProfile&)> author;
    std::function<void(SessionAssistant&)> expectStart;
    // The colour row leaves one count at -1, so collecting more than asked must also count as
    // reached.
    std::function<void(SessionAssistant&)> reachGoal;
  };
  const Case cases[] = {
      {"block", FieldTarget::Block, [](LevelProfile&) {},
       [](SessionAssistant& s) { EXPECT_EQ(s.blockCountTotal, 3); },
       [](SessionAssistant&) { goalPiecesLeft = 0; }},
      {"jelly", FieldTarget::Jelly, [](LevelProfile&) {},
       [](SessionAssistant& s) { EXPECT_EQ(s.jellyCountTotal, 3); },
       [](SessionAssistant&) { goalPiecesLeft = 0; }},
      {"colour", FieldTarget::Color,
       [](LevelProfile& l) {
         // Clears all six counts first, so only the two authored below can show up in the expected
         // array.
         for (int i = 0; i < 6; i++) l.SetTargetCount(i, 0);
         l.SetTargetCount(0, 4);
         l.SetTargetCount(2, 7);
       },
       [](SessionAssistant& s) {
         // Counted by colour id, through the colour mask of the board's first chips.
         std::array<int, 6> expected{};
         // The level authors counts by index and the session keeps them by colour id: if
         // colorMask[0] were 5, the 4 would be expected at place 5.
         expected[static_cast<size_t>(s.colorMask[0])] = 4;
         expected[static_cast<size_t>(s.colorMask[2])] = 7;
         EXPECT_EQ(s.countOfEachTargetCount, expected);
       },
       [](SessionAssistant& s) { s.countOfEachTargetCount = {0, -1, 0, 0, 0, 0}; }},
      {"sugar drops", FieldTarget::SugarDrop, [](LevelProfile& l) { l.targetSugarDropsCount = 2; },
       [](SessionAssistant& s) {
         // The two counters run apart: the drops to create start at the authored 2, while the
         // other starts at 0 and meets the goal when it gets to 2.
         EXPECT_EQ(s.creatingSugarDropsCount, 2);
         EXPECT_EQ(s.targetSugarDropsCount, 0);
       },
       [](SessionAssistant& s) { s.targetSugarDropsCount = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each row, since the block row leaves it at 0 and the jelly row must start with
    // 3 pieces.
    goalPiecesLeft = 3;
    SessionAssistant::blockCounter = &GoalPiecesLeft;
    SessionAssistant::jellyCounter = &GoalPiecesLeft;
    auto level = NewLevel(Limitation::Moves, c.target);
    c.author(*level);
    Launch({level});
    Play(1);
    c.expectStart(*session);
    session->movesCount = 0;  // no bombs to make at the win
    // Far past every star, so only the open goal can be keeping the level from being won. The run
    // of one second covers several target checks but is shorter than the idle time the offer waits
    // for.
    session->score = 5000;
    Run(1);
    EXPECT_FALSE(session->targetRoutineIsOver) << "the goal is still open";

    // Any score at or past the first star will do once the goal holds; the limit is not waited for.
    session->movesCount = 4;
    // Exactly the first star, which shows that the bound is inclusive.
    session->score = 100;
    c.reachGoal(*session);
    const double reached = Time::time;
    ASSERT_TRUE(RunUntil([this] { return session->targetRoutineIsOver; }, 1));
    EXPECT_LE(Time::time - reached, 0.33 + kFrame + 1e-4);
    EXPECT_TRUE(session->reachedTheTarget);
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 20));
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}

// Play is not called here: with the FirstPass key gone, the launch itself has to start level one.
// The key must therefore be deleted before Launch.
TEST_F(SessionFlowTest, FirstPassStartsLevelOneAndItsWinIsRecorded) {
  KeyValueStore::DeleteKey("FirstPass");
  auto one = NewLevel(Limitation::Moves);
  Launch({one, NewLevel(Limitation::Moves)}, 3);
  ASSERT_TRUE(RunUntil([this] { return session->isPlaying; }, 20));
  EXPECT_EQ(LevelProfile::main, one);
  // Launched with 3 lives, so this value shows that the lives were filled up before the run took
  // one.
  EXPECT_EQ(LiveSystemAssistant::lives(), LiveSystemAssistant::lives_limit - 1);  // refilled, one spent
  Settle();

  session->movesCount = 0;
  session->score = 300;
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 20));
  EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 1);
  EXPECT_EQ(LiveSystemAssistant::lives(), LiveSystemAssistant::lives_limit);
  EXPECT_EQ(Profile().current_level, 2);
  // Compared with the session's final score rather than 300, so points added on the way to the win
  // page do not matter.
  EXPECT_EQ(Profile().GetScore(1), session->score);
  // Written to the device, not only kept in memory.
  UserProfile stored = UserProfileUtils::ReadProfileFromDevice();
  // Checked on a fresh read, as the profile in memory would show these values even if nothing had
  // been saved.
  EXPECT_EQ(stored.current_level, 2);
  EXPECT_EQ(stored.GetScore(1), session->score);
  EXPECT_EQ(stored.Item(ItemId::live), LiveSystemAssistant::lives_limit);
  ExpectCountersAtRest();
}

TEST_F(SessionFlowTest, AWinUnlocksTheNextLevelOnlyWhenTheRegistryHoldsIt) {
  struct Case {
    const char* name;
    int levels;
    int unlocked;
    int bestBefore;
    int unlockedAfter;
  };
  // Level 1 is the one won in each row. It moves the unlocked level from 1 to 2 only if level 2 is
  // registered, and with 3 already unlocked it must not pull that back. In the last row the unlock
  // happens although the score of 100000 is not beaten.
  const Case cases[] = {
      {"highest unlocked, next registered", 2, 1, 0, 2},
      {"highest unlocked, last registered", 1, 1, 0, 1},
      {"an earlier level replayed", 3, 3, 0, 3},
      {"a better score kept", 2, 1, 100000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<LevelProfile>> levels;
    for (int i = 0; i < c.levels; i++) levels.push_back(NewLevel(Limitation::Moves));
    Launch(levels, 5);
    // Set after the launch and before play, so the run starts with the progress of its row.
    Profile().current_level = c.unlocked;
    if (c.bestBefore > 0) Profile().SetScore(1, c.bestBefore);
    Play(1);
    EXPECT_EQ(LiveSystemAssistant::lives(), 4);
    session->movesCount = 0;
    session->score = 300;
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "YouWin"; }, 20));
    // The life spent at the start comes back with the win, in a replayed level too.
    EXPECT_EQ(LiveSystemAssistant::lives(), 5);
    EXPECT_EQ(Profile().current_level, c.unlockedAfter);
    EXPECT_EQ(Profile().GetScore(1), std::max(c.bestBefore, session->score));
    EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 1);
    ExpectCountersAtRest();
    TearDown();
    SetUp();
  }
}
