// Hurrying the leftover-moves bonus with a tap: the frame loop runs several game steps per shown frame,
// so the run ends sooner in shown frames with exactly the score, stars and page of the unhurried run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "session/SessionFlowFixture.h"

namespace {
struct Outcome {
  int score, stars, best, frames;
  std::string page;
};
}  // namespace

class BonusHurryTest : public SessionFlowTest {
 protected:
  // Level 1 won with all its moves left; `hurry` taps once as the bonus starts. Frames are counted from
  // the bonus's start to the win page.
  Outcome WinWithBonus(bool hurry) {
    Random::InitState(11);
    Launch({NewLevel(Limitation::Moves)});
    Play(1);
    session->score = 320;  // past the third star: the level ends at once, 10 moves left for bombs
    EXPECT_TRUE(RunUntil([this] { return session->burningLastMoves; }, 5));
    if (hurry) backend.input.Tap(PointerKind::Mouse, {540, 900});
    int frames = 0;
    while (ui->currentPage != "YouWin" && ui->currentPage != "YouWinBestScore" && frames < 60 * 120) {
      backend.Step();
      frames++;
    }
    EXPECT_EQ(Time::stepsPerFrame, 1) << "back to normal once the bonus is over";
    return {session->score, session->stars, Profile().GetScore(1), frames, ui->currentPage};
  }
};

TEST_F(BonusHurryTest, ATapRunsTheBonusFasterWithTheSameScoreStarsAndPage) {
  const Outcome normal = WinWithBonus(false);
  TearDown();
  SetUp();
  const Outcome hurried = WinWithBonus(true);
  EXPECT_GT(normal.score, 320) << "the bonus bombs scored";
  EXPECT_EQ(hurried.score, normal.score);
  EXPECT_EQ(hurried.best, normal.best);
  EXPECT_EQ(hurried.stars, normal.stars);
  EXPECT_EQ(hurried.page, normal.page);
  EXPECT_LT(hurried.frames * 2, normal.frames) << "hurried " << hurried.frames << " frames, normal " << normal.frames;
}

TEST_F(BonusHurryTest, ATapDuringPlayHurriesNothing) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  backend.input.Tap(PointerKind::Mouse, {540, 900});
  Run(0.2f);
  EXPECT_EQ(Time::stepsPerFrame, 1);
  EXPECT_FALSE(session->hurryingBonus);
}
