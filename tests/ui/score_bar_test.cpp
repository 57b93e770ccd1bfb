// The score displays: the rolling counter, the bar that awards the session's stars as its shown score
// passes each star's score, its notches and star icons, the half-second star and the stored stars.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/Level.h"
#include "board/LevelProfile.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progress/ProfileAssistant.h"
#include "session/SessionAssistant.h"
#include "ui/ScoreBar.h"
#include "ui/ScoreBarNotch.h"
#include "ui/ScoreBarStar.h"
#include "ui/ScoreCounter.h"
#include "ui/ScoreStar.h"
#include "ui/ScoreStarFromMemory.h"

namespace {
// Each test builds the displays it needs under a bare canvas and steps the scene by hand, a
// sixtieth of a second at a time. A test writes the session's score, the counter and the bar roll
// towards it, and the bar raises the session's stars and announces onStarGet as its own shown
// score passes a star's score. The session and LevelProfile::main are shared by the displays and
// have to be set before one is created, because displays read them while being added.
constexpr float kFrame = 1.f / 60;

class ScoreDisplayTest : public testing::Test {
 protected:
  void SetUp() override {
    session = GameObject::Create("SessionAssistant")->AddComponent<SessionAssistant>();
    level = std::make_shared<LevelProfile>();
    level->level = 4;
    level->firstStarScore = 1000;
    level->secondStarScore = 2000;
    level->thirdStarScore = 3000;
    // The bar takes its range from this level: its maximum is the third star's 3000.
    LevelProfile::main = level;
    canvas = GameObject::Create("UI");
    canvas->AddComponent<Canvas>();
  }
  void TearDown() override {
    Scene::Teardown();
    // A static outlives the fixture and would carry this level into the next test. It is cleared
    // once the objects that may read it are gone.
    LevelProfile::main = nullptr;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; i++) Scene::Step(kFrame);
  }
  GameObject* Ui(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, &(parent ? parent : canvas)->transform);
  }
  ScoreBar* MakeBar() {
    GameObject* go = Ui("ScoreBar");
    // Added before the bar, which sets itself up as soon as it is added and works on this slider.
    go->AddComponent<Slider>();
    return go->AddComponent<ScoreBar>();
  }
  // A star of the bar with its pop clip.
  ScoreBarStar* MakeStar(StarType type, GameObject* parent = nullptr) {
    GameObject* go = Ui("Star", parent);
    go->AddComponent<Image>("star");
    auto* player = go->AddComponent<Animation>();
    auto clip = std::make_shared<const AnimationClip>("StarGet", 0.3f);
    player->clip = clip;
    player->AddClip(clip);
    // Without automatic play, a running clip can only mean that the star was told to pop.
    player->playAutomatically = false;
    return go->AddComponent<ScoreBarStar>(type);
  }

  SessionAssistant* session = nullptr;
  std::shared_ptr<LevelProfile> level;
  GameObject* canvas = nullptr;
};

struct Award {
  StarType star;
  double time;  // game seconds
  int stars;    // the session's count right after
};
}  // namespace

TEST_F(ScoreDisplayTest, TheCounterCatchesUpWithTheScoreWithoutOvershooting) {
  // A long way up, a gap so small that each step is rounded up to one point, a way down, and no
  // gap at all, where the loop is never entered.
  struct Case {
    int shown, score;
  } cases[] = {{0, 1000}, {0, 7}, {1000, 200}, {500, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown << " -> " << c.score);
    session->score = c.shown;
    GameObject* go = Ui("Score");
    Text* text = go->AddComponent<Text>();
    auto* counter = go->AddComponent<ScoreCounter>();
    EXPECT_EQ(counter->current, c.shown);
    session->score = c.score;
    int last = c.shown, frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop for a counter that got stuck; the check
    // after it then reports the failure.
    while (counter->current != c.score && frames < 600) {
      Frames(1);
      frames++;
      int step = counter->current - last;
      // Always towards the score, by at least a point, never past it.
      if (c.score > last)
        EXPECT_TRUE(step >= 1 && counter->current <= c.score) << step;
      else
        EXPECT_TRUE(step <= -1 && counter->current >= c.score) << step;
      last = counter->current;
    }
    EXPECT_EQ(counter->current, c.score) << "after " << frames << " frames";
    Frames(5);
    EXPECT_EQ(counter->current, c.score);
    EXPECT_EQ(text->text, std::to_string(c.score));
    GameObject::Destroy(go);
    // Destruction takes effect at the end of a frame, so this one clears the old counter away
    // before the next case builds its own.
    Frames(1);
  }
}

TEST_F(ScoreDisplayTest, TheCounterRollsInGameTime) {
  GameObject* go = Ui("Score");
  go->AddComponent<Text>();
  auto* counter = go->AddComponent<ScoreCounter>();
  session->score = 1000;
  Time::timeScale = 0;
  Frames(30);
  // The step of at least one point must not apply while no game time passes, or the counter would
  // have crept up by 30.
  EXPECT_EQ(counter->current, 0);
  Time::timeScale = 1;
  Frames(1);
  EXPECT_EQ(counter->current, 17) << "a sixtieth of the gap, rounded up";
}

TEST_F(ScoreDisplayTest, TheBarAwardsEachStarOnceAsItsShownScorePassesIt) {
  ScoreBar* bar = MakeBar();
  EXPECT_EQ(bar->max, 3000);
  std::vector<Award> awards;
  // Time and star count are noted inside the announcement, which shows that the session's count
  // has already been raised when listeners hear of the star.
  ScoreBar::onStarGet.Subscribe([&](StarType star) { awards.push_back({star, Time::time, session->stars}); });

  session->score = 3500;
  Frames(2);
  // At 300 points a second, two frames are worth about 10 points.
  EXPECT_LT(bar->current, 1000) << "the bar rolls rather than jumps";
  EXPECT_EQ(session->stars, 0);
  // Rolling to 3500 takes just under 12 seconds at that speed, so 15 leave time for the last star
  // and for the rest of the score.
  Frames(15 * 60);
  ASSERT_EQ(awards.size(), 3u);
  // A tenth of the range, 300 points, per second (a frame's step is rounded up to a whole point).
  const double expected[] = {1000.0 / 300, 2000.0 / 300, 3000.0 / 300};
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(awards[i].star, static_cast<StarType>(i));
    EXPECT_EQ(awards[i].stars, static_cast<int>(i) + 1);
    // The margin below is wide because rounding up makes the bar faster. If steps of 5 became 6,
    // the first star would come after 167 frames, at 2.78 s instead of 3.33 s, still above the
    // limit of 2.67 s.
    EXPECT_GT(awards[i].time, expected[i] * 0.8);
    EXPECT_LT(awards[i].time, expected[i] + 0.1);
  }
  EXPECT_EQ(bar->current, 3500);
  EXPECT_FLOAT_EQ(bar->GetComponent<Slider>()->value(), 1) << "the slider holds at its end past the third star";
  EXPECT_EQ(session->stars, 3);
}

TEST_F(ScoreDisplayTest, ABarShownOverAHighScoreAwardsEveryStarInOneFrameAndNeverLowersThem) {
  // Set before the bar exists, so the bar starts at this score and has nothing to roll through;
  // all three stars fall due in its first frame.
  session->score = 3500;
  std::vector<StarType> got;
  ScoreBar::onStarGet.Subscribe([&](StarType star) { got.push_back(star); });
  ScoreBar* bar = MakeBar();
  EXPECT_EQ(bar->current, 3500);
  Frames(1);
  EXPECT_EQ(got, (std::vector<StarType>{StarType::First, StarType::Second, StarType::Third}));

  // The count is the session's: a bar that shows less than it stands for takes nothing back.
  GameObject::Destroy(bar->gameObject());
  got.clear();
  // 1500 points are worth one star, fewer than the three the session already has, so the new bar
  // neither lowers the count nor announces its first star again.
  session->score = 1500;
  MakeBar();
  Frames(60);
  EXPECT_EQ(session->stars, 3);
  EXPECT_TRUE(got.empty());
}

TEST_F(ScoreDisplayTest, NotchesSitAtTheirStarsShareOfTheBar) {
  GameObject* bar = Ui("Bar");
  RectTransform* barRect = RectTransform::Ensure(bar);
  barRect->sizeDelta = {200, 14};
  // The 200 wide bar stands for 3000 points, so 1000 points lie at 66.67. Half the notch's width
  // of 4 comes off because its pivot is its left edge. A star value outside the three counts as a
  // score of 0 and ends at -2.
  struct Case {
    StarType star;
    float x;
  } cases[] = {{StarType::First, 200.f / 3 - 2},
               {StarType::Second, 400.f / 3 - 2},
               {StarType::Third, 200 - 2},
               {static_cast<StarType>(7), -2}};
  for (const Case& c : cases) {
    GameObject* go = Ui("Notch", bar);
    RectTransform* rt = RectTransform::Ensure(go);
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {4, 20};
    rt->anchoredPosition = {0, 3};
    // Added last, because the notch places itself at this moment from the size it has been given.
    go->AddComponent<ScoreBarNotch>(c.star);
    EXPECT_NEAR(rt->anchoredPosition.x, c.x, 1e-3f) << static_cast<int>(c.star);
    EXPECT_EQ(rt->anchoredPosition.y, 3) << "the height is kept";
  }
}

TEST_F(ScoreDisplayTest, BarStarsShowTheSessionsStarsAndPopOnlyForTheirOwn) {
  // Set before the stars are made, since they take their first state from it: with 2, the first
  // two are lit and the third is not.
  session->stars = 2;
  ScoreBarStar* first = MakeStar(StarType::First);
  ScoreBarStar* second = MakeStar(StarType::Second);
  ScoreBarStar* third = MakeStar(StarType::Third);
  for (ScoreBarStar* s : {first, second, third})
    EXPECT_EQ(s->transform().localScale, Vector3::one()) << "shown at full size once refreshed";
  EXPECT_TRUE(first->image->enabled());
  EXPECT_TRUE(second->image->enabled());
  EXPECT_FALSE(third->image->enabled());
  EXPECT_EQ(third->state, "StarGet");

  GameObject* hidden = Ui("HiddenBar");
  ScoreBarStar* inactive = MakeStar(StarType::Third, hidden);
  hidden->SetActive(false);
  // Invoked by hand while the session's count stays at 2, so the third star lights up because of
  // the announcement and not because of the count.
  ScoreBar::onStarGet.Invoke(StarType::Third);
  EXPECT_TRUE(third->image->enabled());
  EXPECT_TRUE(third->anim->IsPlaying("StarGet"));
  EXPECT_FALSE(second->anim->IsPlaying("StarGet"));
  EXPECT_FALSE(inactive->anim->IsPlaying("StarGet")) << "a star that is not shown does not pop";
}

TEST_F(ScoreDisplayTest, AStarFillsAtTheNextHalfSecondCheckEvenWithTheClockStopped) {
  GameObject* go = Ui("Star");
  auto* image = go->AddComponent<Image>();
  auto* star = go->AddComponent<ScoreStar>();
  star->starType = StarType::Second;
  star->emptyStar = "star_empty";
  star->fullStar = "star";
  // The sprites were set after the component had been added, so it is switched off and on to run
  // its enabling step again with them.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(image->sprite, "star_empty");
  Time::timeScale = 0;

  Frames(40);  // past the first check at 0.5 s, below the threshold
  EXPECT_FALSE(star->filled);
  // Exactly the second star's score, which is enough, but the star notices it only at its next
  // check.
  session->score = 2000;
  Frames(10);  // 0.83 s: no check since 0.5 s
  EXPECT_FALSE(star->filled);
  Frames(12);  // the check at 1.0 s
  EXPECT_TRUE(star->filled);
  EXPECT_EQ(image->sprite, "star");
  EXPECT_TRUE(image->enabled());
}

TEST_F(ScoreDisplayTest, StoredStarsCountTheThresholdsTheBestScoreReaches) {
  auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  // No frame is stepped in this test, so the component gets no start step in which it could load
  // another profile over this one.
  profiles->local_profile = std::make_shared<UserProfile>();
  // Star scores are looked up by level number in this table, and a number without an entry counts
  // as no stars.
  Level::all[4] = level;
  GameObject* go = Ui("Stars");
  auto* image = go->AddComponent<Image>();
  auto* stars = go->AddComponent<ScoreStarFromMemory>();
  stars->oneStar = "stars_1";
  stars->twoStar = "stars_2";
  stars->threeStar = "stars_3";
  stars->level = 4;

  // The values lie just below and exactly at each star's score, where the count changes; 9000
  // shows that it stops at three.
  struct Case {
    int best;
    int expected;
    const char* sprite;
  } cases[] = {{0, 0, ""}, {999, 0, ""}, {1000, 1, "stars_1"}, {1999, 1, "stars_1"},
               {2000, 2, "stars_2"}, {2999, 2, "stars_2"}, {3000, 3, "stars_3"}, {9000, 3, "stars_3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    // Emptied so that each case starts without a best score from the one before.
    profiles->local_profile->score.clear();
    profiles->local_profile->SetScore(4, c.best);
    EXPECT_EQ(ScoreStarFromMemory::HowManyStars(4), c.expected);
    stars->Resresh();
    EXPECT_EQ(image->sprite, c.sprite);
    EXPECT_EQ(image->enabled(), c.expected > 0);
  }
  EXPECT_EQ(ScoreStarFromMemory::HowManyStars(5), 0) << "not a registered level";
}
