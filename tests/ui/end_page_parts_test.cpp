// The small behaviours of the end pages: what the lose page says was missing, and popups that shrink
// to fit a screen shorter than they are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PagesFixture.h"
#include "board/LevelProfile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "session/SessionAssistant.h"
#include "ui/LoseReason.h"

TEST(LoseReason, SaysWhatTheLevelStillAskedFor) {
  struct Case {
    const char* name;
    FieldTarget target;
    int score;
    std::array<int, 6> coloursLeft;
    int sugarOut;
    std::string said;
  };
  const Case cases[] = {
      {"points short, whatever the goal", FieldTarget::Jelly, 420, {}, 0, "You needed 600 points and scored 420."},
      {"jelly left", FieldTarget::Jelly, 600, {}, 0, "Some jelly was still left on the board."},
      {"blocks left", FieldTarget::Block, 900, {}, 0, "Some blocks were still standing."},
      {"one colour left", FieldTarget::Color, 700, {0, 0, 4, 0, 0, 0}, 0, "Still to collect: 4 blue."},
      {"three colours left, overshoot ignored", FieldTarget::Color, 700, {3, -2, 0, 1, 0, 2}, 0,
       "Still to collect: 3 red, 1 yellow and 2 orange."},
      {"sugar drops short", FieldTarget::SugarDrop, 650, {}, 2, "2 of 5 sugar drops made it out."},
      // A score level with its points is never lost for its goal: nothing sure to say.
      {"score level with the points", FieldTarget::None, 800, {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* session = GameObject::Create("Session")->AddComponent<SessionAssistant>();
    auto level = std::make_shared<LevelProfile>();
    level->target = c.target;
    level->firstStarScore = 600;
    level->targetSugarDropsCount = 5;
    LevelProfile::main = level;
    session->score = c.score;
    session->countOfEachTargetCount = c.coloursLeft;
    session->targetSugarDropsCount = c.sugarOut;
    EXPECT_EQ(LoseReason::Describe(), c.said);
    Scene::Teardown();
  }
  // Without a level there is nothing to say.
  GameObject::Create("Session")->AddComponent<SessionAssistant>();
  LevelProfile::main = nullptr;
  EXPECT_EQ(LoseReason::Describe(), "");
  Scene::Teardown();
}

TEST_F(PagesTest, APopupShrinksToFitAShortScreenAndKeepsItsSizeOnATallOne) {
  struct Case {
    int width, height;
    bool shrinks;
  };
  const Case cases[] = {{540, 960, false}, {1080, 1920, false}, {1280, 720, true}, {800, 480, true}, {1080, 2400, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::width = c.width;
    Screen::height = c.height;
    Rebuild();
    Start();
    Switch("YouWin");
    Frame();
    GameObject* box = Child(Panel("YouWin")->gameObject(), "Box");
    ASSERT_NE(box, nullptr);
    const float scale = box->transform.localScale.y;
    EXPECT_EQ(scale < 1, c.shrinks) << scale;
    // Whatever the screen, the box stands wholly on it.
    Vector3 corners[4];
    box->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_GE(corners[0].y, 0);
    EXPECT_LE(corners[2].y, static_cast<float>(c.height));
    EXPECT_GE(corners[0].x, 0);
    EXPECT_LE(corners[2].x, static_cast<float>(c.width));
  }
}
