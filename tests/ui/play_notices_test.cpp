// What the play screen tells the player beyond the counts: "Shuffling..." while the board is mixed, and on
// a goal level whose goal is done while its score is short, how many points are still needed.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "session/SessionFlowFixture.h"
#include "support/PageControls.h"

namespace {
// The notice of the shown layout (portrait at the fixture's 1080 x 1920) and whether it is up.
GameObject* Notice(const char* name) { return page_controls::Find(GameObject::FindAny("Portrait"), name); }
bool Up(const char* name) {
  GameObject* go = Notice(name);
  return go && go->transform.childCount() > 0 && go->transform.GetChild(0)->gameObject()->activeInHierarchy();
}
}  // namespace

class PlayNoticesTest : public SessionFlowTest {};

TEST_F(PlayNoticesTest, AGoalDoneWithTooFewPointsSaysWhatIsStillNeeded) {
  // No jelly on the board: the jelly goal holds from the start, with 0 of the 100 points it also needs.
  Launch({NewLevel(Limitation::Moves, FieldTarget::Jelly)});
  Play(1);
  ASSERT_NE(Notice("ScoreStillNeeded"), nullptr);
  EXPECT_TRUE(Up("ScoreStillNeeded"));
  Text* text = Notice("ScoreStillNeeded")->transform.Find("Plate")->Find("Text")->gameObject()->GetComponent<Text>();
  Run(0.2f);
  EXPECT_EQ(text->text, "Now reach\n100 points");
  session->score = 99;
  Run(0.05f);
  EXPECT_TRUE(Up("ScoreStillNeeded"));
  session->score = 100;
  Run(0.05f);
  EXPECT_FALSE(Up("ScoreStillNeeded")) << "reached";

  TearDown();
  SetUp();
  Launch({NewLevel(Limitation::Moves, FieldTarget::None)});
  Play(1);
  EXPECT_FALSE(Up("ScoreStillNeeded")) << "a score level says its target anyway";
}

TEST_F(PlayNoticesTest, ShufflingShowsWhileTheBoardIsMixed) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  EXPECT_FALSE(Up("ShuffleNotice"));
  session->StartRoutine(session->Shuffle(true));
  Run(0.1f);
  EXPECT_TRUE(session->shuffling);
  EXPECT_TRUE(Up("ShuffleNotice"));
  ASSERT_TRUE(RunUntil([this] { return session->isPlaying; }, 5));
  Run(0.05f);
  EXPECT_FALSE(Up("ShuffleNotice"));
}

// The display slides out while "Loading" comes in: the loading page must be the one in front.
TEST_F(PlayNoticesTest, TheLoadingPageIsDrawnOverThePlayScreensDisplay) {
  Launch({NewLevel(Limitation::Moves)});
  Play(1);
  ui->ShowPage("Loading");
  Run(0.05f);
  GameObject* field = GameObject::FindAny("Field");
  GameObject* loading = GameObject::FindAny("Loading");
  ASSERT_TRUE(field->activeSelf()) << "still sliding out";
  EXPECT_GT(loading->transform.GetSiblingIndex(), field->transform.GetSiblingIndex());
}
