// Labels and goal displays: the composite format and value keys of the live labels with their refresh in
// real time, the goal sentence, the masks by target, limit and orientation on the play screen's display,
// and the colour goal with the spots collected chips fly to.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/LevelProfile.h"
#include "content/FieldHud.h"
#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"
#include "support/LogCapture.h"
#include "ui/DinaLabel.h"
#include "ui/ScreenOrientationMask.h"
#include "ui/TargetDescriptionDisplay.h"
#include "ui/UIAssistant.h"

namespace {
constexpr float kFrame = 1.f / 60;

class LabelsTest : public testing::Test {
 protected:
  // Portrait is chosen because the goal and limit checks look at the "Portrait" layout, which must
  // be the visible one.
  void SetUp() override {
    Screen::width = 1080;
    Screen::height = 1920;
    canvas = GameObject::Create("UI");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    Scene::Teardown();
    LevelProfile::main = nullptr;
    Screen::width = savedWidth;
    Screen::height = savedHeight;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; i++) Scene::Step(kFrame);
  }
  // The Text is added before the label that writes into it, and it is already filled when this
  // returns. A delay of 0 means that the label refreshes only when it is enabled.
  Text* MakeLabel(std::string format, std::vector<std::string> keys, float delay = 0) {
    GameObject* go = GameObject::Create("Label", &canvas->transform);
    Text* text = go->AddComponent<Text>();
    go->AddComponent<DinaLabel>(std::move(format), std::move(keys), delay);
    return text;
  }
  static SessionAssistant* MakeSession() {
    return GameObject::Create("SessionAssistant")->AddComponent<SessionAssistant>();
  }
  // The play screen's display, laid out and shown as on the "Field" page.
  void BuildHud() { BuildFieldHud(GameObject::Create("Field", &canvas->transform)); }
  // Whether a part of the display that a mask governs shows its contents.
  static bool Shows(const char* layout, const char* part) {
    // A missing layout, a missing part and a part without children all read as not shown, so a
    // false result alone doesn't prove that the part exists.
    GameObject* root = GameObject::Find(layout);
    GameObject* found = root ? Below(root, part) : nullptr;
    // A mask switches the content below it, so the state is read from the first child and not from
    // the object with the name.
    return found && found->transform.childCount() > 0 &&
           found->transform.GetChild(0)->gameObject()->activeInHierarchy();
  }
  static bool LayoutShown(const char* layout) {
    GameObject* root = GameObject::Find(layout);
    return root && root->transform.GetChild(0)->gameObject()->activeInHierarchy();
  }
  // Searches depth first: a child's name, then everything below that child, then the next sibling.
  // The root itself is not compared.
  static GameObject* Below(GameObject* root, std::string_view name) {
    for (int i = 0; i < root->transform.childCount(); i++) {
      GameObject* child = root->transform.GetChild(i)->gameObject();
      if (child->name() == name) return child;
      if (GameObject* found = Below(child, name)) return found;
    }
    return nullptr;
  }

  GameObject* canvas = nullptr;
  // Taken when the fixture is constructed, before SetUp overwrites the screen.
  int savedWidth = Screen::width, savedHeight = Screen::height;
};
}  // namespace

TEST(DinaLabelFormat, FillsNumberedPlaceholdersAndReportsWhatDoesNotFit) {
  // Doubled braces stand for one literal brace, so "{{{0}}}" with x gives "{x}". A width of 4 pads
  // on the left and -4 on the right. The arguments are already text, so the number format in
  // "{0:00}" leaves "7" as it is.
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
    // Set when an argument is missing, a placeholder has no number, or a brace has no partner. The
    // output leaves out the bad part and keeps the rest: "a}b" gives "ab".
    bool faulty;
  } cases[] = {
      {"{0}", {"12"}, "12", false},
      {"Moves: {0} / {1}", {"3", "20"}, "Moves: 3 / 20", false},
      {"{1}{0}{1}", {"a", "b"}, "bab", false},
      {"{{{0}}}", {"x"}, "{x}", false},
      {"[{0,4}|{0,-4}]", {"ab"}, "[  ab|ab  ]", false},
      {"{0:00}", {"7"}, "7", false},
      {"{0} and {1}", {"one"}, "one and ", true},
      {"{x}", {"a"}, "", true},
      {"a}b", {}, "ab", true},
      {"{0", {"a"}, "", true},
  };
  for (const Case& c : cases) {
    bool faulty = false;
    EXPECT_EQ(DinaLabel::Format(c.format, c.args, &faulty), c.expected) << c.format;
    EXPECT_EQ(faulty, c.faulty) << c.format;
  }
}

TEST_F(LabelsTest, KeysShowTheSessionsAndTheLevelsValues) {
  auto level = std::make_shared<LevelProfile>();
  level->level = 7;
  level->firstStarScore = 1500;
  level->thirdStarScore = 4500;
  // The level holds the total and the session what is left, hence "2/6" below.
  level->targetSugarDropsCount = 6;
  level->target = FieldTarget::Color;
  LevelProfile::main = level;
  SessionAssistant* session = MakeSession();
  session->movesCount = 12;
  session->score = 830;
  session->targetSugarDropsCount = 2;
  // The negative count must be shown as 0, as in "5,0,0,0,0,0".
  session->countOfEachTargetCount = {5, -2, 0, 0, 0, 0};

  // Time is rounded up to whole seconds, so 65.2 reads 01:06 and 5.01 reads 00:06, and 00:00
  // appears only when no time is left. An unknown key gives empty text; the brackets in its format
  // make that visible.
  struct Case {
    const char* format;
    std::vector<std::string> keys;
    float timeLeft;
    const char* expected;
  } cases[] = {
      {"{0}", {"CurrentMoves"}, 0, "12"},
      {"{0}", {"CurrentTime"}, 65.2f, "01:06"},
      {"{0}", {"CurrentTime"}, 5.01f, "00:06"},
      {"{0}", {"CurrentTime"}, 0, "00:00"},
      {"{0}", {"CurrentTime"}, 600, "10:00"},
      {"{0}", {"ColorCollections"}, 0, "5,0,0,0,0,0"},
      {"{0}/{1}", {"SugarCount", "SugarCountTotal"}, 0, "2/6"},
      {"Level {0}: {1} of {2}", {"CurrentLevel", "CurrentScore", "ThirdStarScore"}, 0, "Level 7: 830 of 4500"},
      {"{0}", {"TargetModeName"}, 0, "Color Collection"},
      {"[{0}]", {"NoSuchKey"}, 0, "[]"},
  };
  for (const Case& c : cases) {
    // Set before the label is made, because a label without a delay reads its values as it is
    // enabled.
    session->timeLeft = c.timeLeft;
    EXPECT_EQ(MakeLabel(c.format, c.keys)->text, c.expected) << c.format << " " << c.keys[0];
  }
}

TEST_F(LabelsTest, ADelayedLabelRefreshesOncePerRealSecondWhileTheGameClockStands) {
  SessionAssistant* session = MakeSession();
  session->movesCount = 20;
  Text* everySecond = MakeLabel("{0}", {"CurrentMoves"}, 1);
  Text* onEnable = MakeLabel("{0}", {"CurrentMoves"});
  // The delay has to be counted in real time, since game time no longer moves.
  Time::timeScale = 0;

  std::vector<std::string> seen;
  for (int frame = 0; frame < 150; frame++) {
    session->movesCount = 100 + frame;  // a new value every frame
    Frames(1);
    // Only changes are recorded, so 150 frames shrink to the text from creation and one entry per
    // refresh. 159 is 100 + 59 and 219 is 100 + 119, the values set just before the 60th and the
    // 120th step.
    if (seen.empty() || seen.back() != everySecond->text) seen.push_back(everySecond->text);
  }
  // Real time reaches 1 s at frame 60 and 2 s at frame 120 (frames counted from 0).
  EXPECT_EQ(seen, (std::vector<std::string>{"20", "159", "219"}));
  EXPECT_EQ(onEnable->text, "20") << "without a delay it refreshes only when enabled";
  onEnable->gameObject()->SetActive(false);
  onEnable->gameObject()->SetActive(true);
  // 249 is 100 + 149, the value of the last frame.
  EXPECT_EQ(onEnable->text, "249");
}

TEST_F(LabelsTest, AFormatThatDoesNotFitItsKeysIsLoggedOnce) {
  MakeSession();
  LogCapture log;
  // Two placeholders but one key: {1} stays empty. With a delay of 0.1 s, the 30 frames bring
  // several refreshes, and only one of them may write to the log.
  Text* text = MakeLabel("{0} of {1}", {"CurrentMoves"}, 0.1f);
  Frames(30);
  EXPECT_EQ(text->text, "0 of ");
  std::vector<std::string> lines = log.Take();
  // Asserted, because the next line reads the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], "{0} of {1}");
}

TEST(TargetDescription, WritesTheGoalAndTheLimitInASentence) {
  struct Case {
    FieldTarget target;
    Limitation limit;
    const char* expected;
  } cases[] = {
      {FieldTarget::Jelly, Limitation::Moves,
       "You need to destroy all jellies in this level. You have only 20 moves to accomplish this."},
      {FieldTarget::None, Limitation::Time,
       "You need to reach 1500 points. You have only 01:05 of time to accomplish this."},
      {FieldTarget::Block, Limitation::Moves,
       "You need to destroy all chocolate blocks in this level. You have only 20 moves to accomplish this."},
      {FieldTarget::Color, Limitation::Time,
       "You need to destroy a certain number of chips of a certain color. You have only 01:05 of time to accomplish "
       "this."},
      {FieldTarget::SugarDrop, Limitation::Moves,
       "You need to drop all arcon chips. You have only 20 moves to accomplish this."},
  };
  LevelProfile level;
  // All three numbers are set for every case, but a sentence uses only those it needs: the points
  // when there is no special target, then either the moves or the time, where 65 s is written
  // 01:05.
  level.firstStarScore = 1500;
  level.moveCount = 20;
  level.duration = 65;
  for (const Case& c : cases) {
    level.target = c.target;
    level.limitation = c.limit;
    EXPECT_EQ(TargetDescriptionDisplay::Describe(&level), c.expected);
  }
  EXPECT_EQ(TargetDescriptionDisplay::Describe(nullptr), "");
}

TEST_F(LabelsTest, TheDisplayShowsTheGoalOfTheLevelsTargetAndItsLimit) {
  struct Case {
    FieldTarget target;
    const char* goal;
  } cases[] = {{FieldTarget::None, "ScoreGoal"},
               {FieldTarget::Jelly, "JellyGoal"},
               {FieldTarget::Block, "BlockGoal"},
               {FieldTarget::Color, "ColorGoal"},
               {FieldTarget::SugarDrop, "SugarGoal"}};
  // Each goal is checked in each case, so that the right one must appear and the other four must
  // stay hidden.
  const char* goals[] = {"ScoreGoal", "JellyGoal", "BlockGoal", "ColorGoal", "SugarGoal"};
  // Every colour still needs chips, so the colour goal has something to show.
  MakeSession()->countOfEachTargetCount = {4, 4, 4, 4, 4, 4};
  for (Limitation limit : {Limitation::Moves, Limitation::Time})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.goal << (limit == Limitation::Moves ? " on moves" : " on time"));
      auto level = std::make_shared<LevelProfile>();
      level->target = c.target;
      level->limitation = limit;
      LevelProfile::main = level;
      // The display is built anew for each of the ten combinations, after the level is in place.
      BuildHud();
      Frames(1);
      // The std::string makes this compare the text and not two pointers.
      for (const char* goal : goals) EXPECT_EQ(Shows("Portrait", goal), goal == std::string(c.goal)) << goal;
      EXPECT_EQ(Shows("Portrait", "Moves"), limit == Limitation::Moves);
      EXPECT_EQ(Shows("Portrait", "Time"), limit == Limitation::Time);
      // The old display must be gone before the next one is built, or Find could return the
      // previous case's layout; the step after it lets the removal finish.
      GameObject::Destroy(GameObject::Find("Field"));
      Frames(1);
    }
}

TEST_F(LabelsTest, OneLayoutPerOrientationAndASquareScreenCountsAsPortrait) {
  LevelProfile::main = std::make_shared<LevelProfile>();
  MakeSession();
  BuildHud();
  struct Case {
    int w, h;
    // Landscape needs a width strictly greater than the height: 1081 x 1080 qualifies, 1000 x 1000
    // does not.
    bool landscape;
  } cases[] = {{1920, 1080, true}, {1000, 1000, false}, {1081, 1080, true}, {1080, 1920, false}};
  for (const Case& c : cases) {
    Screen::width = c.w;
    Screen::height = c.h;
    // The one display built above is kept through all the turns; the layouts switch during this
    // call, without a frame.
    UIAssistant::onScreenResize.Invoke();
    EXPECT_EQ(LayoutShown("Landscape"), c.landscape) << c.w << "x" << c.h;
    EXPECT_EQ(LayoutShown("Portrait"), !c.landscape) << c.w << "x" << c.h;
  }
}

TEST_F(LabelsTest, TheColourGoalShowsTheColoursInPlayThatStillNeedChipsWhereTheyFlyTo) {
  // Fixes the seed, so that whatever is drawn from Random is the same on every run.
  Random::InitState(3);
  BoardScene scene;
  auto level = BoardScene::NewLevel(5, 5);
  level->target = FieldTarget::Color;
  level->chipCount = 4;
  // Four colours are in play, indices 0 to 3. Index 2 is in play but not wanted, while 4 and 5 are
  // outside the level's colours; none of these three may appear.
  const std::array<int, 6> counts = {5, 3, 0, 2, 0, 0};  // by the level's own colour index
  for (int i = 0; i < 6; i++) level->SetTargetCount(i, counts[static_cast<size_t>(i)]);
  ASSERT_GE(scene.Build(level), 0);
  scene.session->StartSession(FieldTarget::Color, Limitation::Moves);
  GameObject* eye = GameObject::Create("MainCamera");
  eye->tag = "MainCamera";
  eye->transform.localPosition = {0, 0, -10};
  Camera* camera = eye->AddComponent<Camera>();
  BuildHud();
  Frames(1);

  // Colour id -> count still to collect, through the session's colour mask.
  std::array<int, 6> wanted{};
  // The session maps the level's index to a colour id: if colorMask[0] were 4, wanted[4] would be
  // 5. This relies on six different ids, since a repeated one would overwrite an earlier count.
  for (size_t i = 0; i < 6; i++) wanted[static_cast<size_t>(scene.session->colorMask[i])] = counts[i];
  for (size_t id = 0; id < 6; id++) {
    const std::string& colour = Chip::chipTypes[id];
    SCOPED_TRACE(colour);
    GameObject* item = GameObject::Find("ColorTarget" + colour);
    GameObject* spot = GameObject::Find("ColorTargetItem" + colour);
    if (wanted[id] == 0) {
      EXPECT_EQ(item, nullptr);
      EXPECT_EQ(spot, nullptr) << "no chip flies to a colour that is not wanted";
      continue;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform.Find("Count")->gameObject()->GetComponent<Text>()->text, std::to_string(wanted[id]));
    ASSERT_NE(spot, nullptr);
    // The spot lies on the board's plane, right under the icon on the screen.
    Vector3 c[4];
    item->transform.Find("Icon")->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
    Vector3 onScreen = camera->WorldToScreenPoint(spot->transform.position());
    // The middle of two opposite corners is the icon's centre; the spot may miss it by half a
    // pixel.
    EXPECT_NEAR(onScreen.x, (c[0].x + c[2].x) / 2, 0.5f);
    EXPECT_NEAR(onScreen.y, (c[0].y + c[2].y) / 2, 0.5f);
    EXPECT_EQ(spot->transform.position().z, 0);
  }

  // A colour collected in full leaves the bar, and its spot with it.
  int done = scene.session->colorMask[0];
  // The session's counts are indexed by colour id, hence the detour through the mask. Level index
  // 0 started with 5 chips, so its item was on the bar until now.
  scene.session->countOfEachTargetCount[static_cast<size_t>(done)] = 0;
  Frames(1);
  EXPECT_EQ(GameObject::Find("ColorTarget" + Chip::chipTypes[static_cast<size_t>(done)]), nullptr);
  EXPECT_EQ(GameObject::Find("ColorTargetItem" + Chip::chipTypes[static_cast<size_t>(done)]), nullptr);
}
