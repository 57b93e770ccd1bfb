// Score bubbles: the points a chip or a slot awards float up in the chip's colour (white for a slot or a
// colourless piece) from where they were won, under the board, and are gone once their clip has played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "content/ScoreBubbleTemplate.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMesh.h"
#include "support/BoardScene.h"
#include "ui/ScoreBubble.h"

namespace {
// Each test starts on a freshly built and settled 3 by 3 board, awards points through SetScore or
// Bubbling and then looks the bubbles up in the scene. A bubble exists with its score and colour
// id as soon as the call returns, while its text, tint and parent are checked only after a frame
// has run. Tests therefore step frames by hand between the award and those checks.
class ScoreBubbleTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs on a board that did not
    // build.
    ASSERT_GE(scene.Build(BoardScene::NewLevel(3, 3)), 0);
    BoardScene::SettleAll();
  }
  void TearDown() override { Scene::Teardown(); }

  static std::vector<ScoreBubble*> Bubbles() { return Scene::FindObjectsOfType<ScoreBubble>(); }
  static const TextMesh& Number(const ScoreBubble* bubble) { return *bubble->text.Get(); }
  static bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  BoardScene scene;
};
}  // namespace

TEST_F(ScoreBubbleTest, AChipsPointsRiseInItsColourFromWhereItIs) {
  Chip* chip = BoardScene::ChipAt(1, 2);
  ASSERT_NE(chip, nullptr);
  int before = scene.session->score;
  chip->SetScore(3);
  // Points are ten times the argument: 3 adds 30, and the bubble carries the same 30.
  EXPECT_EQ(scene.session->score, before + 30);
  ASSERT_EQ(Bubbles().size(), 1u);
  ScoreBubble* bubble = Bubbles()[0];
  EXPECT_EQ(bubble->score, 30);
  EXPECT_EQ(bubble->colorID, chip->id);
  EXPECT_EQ(bubble->transform().position(), chip->transform().position());

  BoardScene::Frames(1);
  EXPECT_EQ(Number(bubble).text, "30");
  // The chip's id is also the index into the colour table, so the chip at (1, 2) must have an
  // ordinary colour.
  EXPECT_TRUE(SameColour(Number(bubble).color, ScoreBubble::colors[static_cast<size_t>(chip->id)]));
  EXPECT_EQ(Number(bubble).color.a, 1);
  EXPECT_EQ(bubble->transform().parent(), &Slot::folder->transform) << "it goes with the board";
  EXPECT_EQ(bubble->transform().position(), chip->transform().position()) << "moved under the board in place";
  BoardScene::Frames(20);
  EXPECT_GT(Number(bubble).transform().position().y, chip->transform().position().y) << "it rises";
}

TEST_F(ScoreBubbleTest, SlotsAndColourlessPiecesBubbleInWhite) {
  Slot* slot = Slot::GetSlot(0, 0);
  slot->SetScore(1.25f);  // 12.5 points: halves round to even
  ScoreBubble::Bubbling(40, &slot->transform(), Chip::universalColor);
  ScoreBubble::Bubbling(50, &slot->transform(), -2);
  BoardScene::Frames(1);
  std::vector<int> scores;
  for (ScoreBubble* bubble : Bubbles()) {
    scores.push_back(bubble->score);
    EXPECT_EQ(Number(bubble).text, std::to_string(bubble->score));
    EXPECT_TRUE(SameColour(Number(bubble).color, Color::white())) << bubble->score;
  }
  // Sorting keeps the check independent of the order in which the scene returns the bubbles.
  std::sort(scores.begin(), scores.end());
  EXPECT_EQ(scores, (std::vector<int>{12, 40, 50}));
}

TEST_F(ScoreBubbleTest, ABubbleIsGoneOnceItsClipHasPlayed) {
  BoardScene::ChipAt(0, 0)->SetScore(1);
  // The cast drops any part frame. Stopping two frames short stays inside the clip, and the five
  // frames after that reach clipFrames + 3, past its end.
  const int clipFrames = static_cast<int>(scoreBubbleSeconds / BoardScene::kFrame);
  BoardScene::Frames(clipFrames - 2);
  ASSERT_EQ(Bubbles().size(), 1u) << "still playing";
  // The frame that finds the clip over removes it at its end.
  BoardScene::Frames(5);
  EXPECT_TRUE(Bubbles().empty());
}

TEST_F(ScoreBubbleTest, WithoutTheTemplateThePointsStillCount) {
  // The template has to go before the award, which looks for it when making the bubble.
  scene.content->content.erase("ScoreBubble");
  int before = scene.session->score;
  BoardScene::ChipAt(0, 0)->SetScore(2);
  EXPECT_EQ(scene.session->score, before + 20);
  EXPECT_TRUE(Bubbles().empty());
}
