// The level list and its popups: one button per level with its lock and stored stars, what a tap on a
// button opens, the refresh each time the list is shown, and the pages of a grid with more levels than fit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PagesFixture.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/ProfileAssistant.h"
#include "ui/LevelButton.h"
#include "ui/LevelGrid.h"

namespace {

// The level list runs inside the page system that the base fixture brings up, and SetUp adds a
// profile kept in memory and twelve level objects. A test adjusts the profile, calls Start to show
// the list, then drives it with Tap, Switch, Frame and Settle. Results are read back from the
// buttons, from the name of the current page and from LevelProfile::main, the static that holds
// the chosen level. Further level objects have to be added before Start. Layout is checked by
// turning interface objects into screen rectangles and comparing them in pairs.
class LevelListTest : public PagesTest {
 protected:
  static constexpr int shippedLevels = 12;

  void SetUp() override {
    PagesTest::SetUp();
    auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
    profiles->SetEnabled(false);  // keeps it from loading the stored profile over this one
    profiles->local_profile = std::make_shared<UserProfile>();
    // Borrowed: the component's shared pointer owns the profile, so putting another object into
    // local_profile could leave this pointer dangling while tests still write through it.
    profile = profiles->local_profile.get();
    // With lives in hand, a tap on an open level leads to its own popup; tests about the other
    // popup take them away.
    profile->Item(ItemId::live, 5);
    levels = GameObject::Create("Levels");
    AddLevels(shippedLevels);
  }

  // Star scores 1000, 2000 and 3000 on every level.
  static std::shared_ptr<LevelProfile> NewLevel() {
    // A new object for each level, because the level's number is stored in it; a shared one could
    // carry only one number.
    auto level = std::make_shared<LevelProfile>();
    level->firstStarScore = 1000;
    level->secondStarScore = 2000;
    level->thirdStarScore = 3000;
    return level;
  }
  // Before the first frame, while the level objects still number themselves by their place.
  void AddLevels(int count) {
    // New objects go behind those already under the parent, so numbering continues over several
    // calls: 8 added to the shipped 12 become levels 13 to 20.
    for (int i = 0; i < count; i++) GameObject::Create("Level", &levels->transform)->AddComponent<Level>(NewLevel());
  }

  static GameObject* List() { return Panel("LevelList")->gameObject(); }
  static LevelGrid* Grid() { return List()->GetComponentInChildren<LevelGrid>(true); }
  // Returns null when the list has no child of that name, which is how a test asks whether a
  // button was made. Calls that dereference the result at once rely on the level having a button.
  static LevelButton* Button(int level) {
    GameObject* go = Child(List(), "Level" + std::to_string(level));
    return go ? go->GetComponent<LevelButton>() : nullptr;
  }
  static int LitStars(const LevelButton& button) {
    int lit = 0;
    for (const Ref<ScoreStarFromMemory>& star : button.stars) {
      // An unset reference, a disabled image and an empty sprite each count as unlit, so a star
      // that is enabled but has nothing to draw adds nothing.
      const Image* image = star ? star->image.Get() : nullptr;
      lit += image && image->enabled() && !image->sprite.empty() ? 1 : 0;
    }
    return lit;
  }
  static bool ShowsLock(const LevelButton& button) {
    // All three parts have to agree: a button with its lock on but its number still up gives
    // false. activeSelf reads each object's own flag, whatever its parents do.
    return button.lockIcon->activeSelf() && !button.starRow->activeSelf() &&
           !button.level_number->gameObject()->activeSelf();
  }
  static const std::string& TextOf(std::string_view panel, std::string_view child) {
    // The result refers to the string inside the live component, so it shows whatever the popup is
    // filled with later, not a copy from the time of the call.
    return Child(Panel(panel)->gameObject(), child)->GetComponent<Text>()->text;
  }

  UserProfile* profile = nullptr;
  GameObject* levels = nullptr;
};

TEST_F(LevelListTest, EveryLevelHasAButtonWithItsLockAndItsStoredStars) {
  // The current level is the last open one: with 4, levels 1 to 4 are open and 5 to 12 are locked.
  profile->current_level = 4;
  struct Case {
    int level;
    int best;
    int stars;
    bool locked;
  };
  // A star is earned at exactly its score, so 2000 gives two stars while 1999 gives one.
  const Case cases[] = {
      {1, 3000, 3, false}, {2, 2000, 2, false}, {3, 1999, 1, false}, {4, 0, 0, false},
      // Stars a locked level somehow has stored are not shown on its lock.
      {5, 3000, 0, true},  {12, 0, 0, true},
  };
  // Stored before Start because the buttons take their state from the profile when the list is
  // shown.
  for (const Case& c : cases) profile->SetScore(c.level, c.best);
  Start();

  ASSERT_EQ(Grid()->buttons.size(), static_cast<size_t>(shippedLevels));
  for (int level = 1; level <= shippedLevels; level++) {
    ASSERT_NE(Button(level), nullptr) << "no button for level " << level;
    EXPECT_EQ(Button(level)->level_number->text, std::to_string(level));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelButton* button = Button(c.level);
    EXPECT_EQ(button->IsLocked(), c.locked);
    EXPECT_EQ(ShowsLock(*button), c.locked);
    // On a locked button the whole star row is hidden, as ShowsLock has just checked, so what the
    // single images hold does not matter.
    if (!c.locked) {
      EXPECT_EQ(LitStars(*button), c.stars);
    }
  }
  // The open levels give 3 + 2 + 1 + 0 and level 5 gives 3, which makes 9; twelve levels with
  // three stars each make 36.
  EXPECT_EQ(Grid()->starsLabel->text, "9 / 36");  // level 5's stored three stars count too: they are earned
}

TEST_F(LevelListTest, ATapOpensTheLevelPopupWithLivesTheNoLivesPopupWithoutAndNothingWhenLocked) {
  profile->current_level = 3;
  profile->SetScore(2, 2500);
  struct Case {
    int level;
    int lives;
    const char* page;
    bool chosen;
  };
  // The lock decides before the lives do: level 4 stays shut with five lives, and level 12 with
  // none does not bring up the no-lives popup. Level 3 without lives still becomes the chosen
  // level.
  const Case cases[] = {
      {2, 5, "LevelSelectedPopup", true},
      {3, 0, "NotEnoughLives", true},
      {4, 5, "LevelList", false},
      {12, 0, "LevelList", false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", lives " + std::to_string(c.lives));
    // The static keeps the choice of the previous case, so it is cleared to make sure that a value
    // found later comes from this tap.
    LevelProfile::main = nullptr;
    if (ui->GetCurrentPage() != "LevelList") Switch("LevelList");
    profile->Item(ItemId::live, c.lives);
    // Counted after the return to the list, so that this switch is not mistaken for a page opened
    // by the tap.
    const size_t before = shown.size();

    Tap("LevelList", "Level" + std::to_string(c.level));
    Settle();
    EXPECT_EQ(ui->GetCurrentPage(), c.page);
    EXPECT_EQ(shown.size(), before + (c.chosen ? 1 : 0));
    // at() is reached only for a chosen level and throws if it is not registered, where [] would
    // insert a null entry into the shared table.
    EXPECT_EQ(LevelProfile::main, c.chosen ? Level::all.at(c.level) : nullptr);
  }
}

TEST_F(LevelListTest, TheLevelPopupPresentsTheChosenLevel) {
  profile->current_level = 3;
  profile->SetScore(2, 2500);
  Start();
  Tap("LevelList", "Level2");
  Settle();
  ASSERT_EQ(ui->GetCurrentPage(), "LevelSelectedPopup");
  EXPECT_EQ(TextOf("LevelSelectedPopup", "Title"), "Level 2");
  EXPECT_EQ(TextOf("LevelSelectedPopup", "BestScore"), "Best score: 2500");
  EXPECT_FALSE(TextOf("LevelSelectedPopup", "Goal").empty());
  Frames(40);  // the stars check the best score twice a second
  std::vector<bool> filled;
  for (const char* star : {"Star1", "Star2", "Star3"})
    filled.push_back(Child(Panel("LevelSelectedPopup")->gameObject(), star)->GetComponent<Image>()->sprite ==
                     "star");
  // 2500 passes the first two scores, 1000 and 2000, but not 3000.
  EXPECT_EQ(filled, (std::vector<bool>{true, true, false}));

  Tap("LevelSelectedPopup", "CloseButton");
  Settle();
  // A second level through the same popup shows that it is filled anew on each opening. Level 1
  // has no stored score, which reads as 0.
  Tap("LevelList", "Level1");
  Settle();
  EXPECT_EQ(TextOf("LevelSelectedPopup", "Title"), "Level 1");
  EXPECT_EQ(TextOf("LevelSelectedPopup", "BestScore"), "Best score: 0");
}

TEST_F(LevelListTest, TheNoLivesPopupWaitsForTheNextLifeAndSaysWhenOneIsBack) {
  Start();
  // Taken away after the list is up: the tap looks at the lives of that moment, so the list needs
  // no refresh for it.
  profile->Item(ItemId::live, 0);
  Tap("LevelList", "Level1");
  Settle();
  ASSERT_EQ(ui->GetCurrentPage(), "NotEnoughLives");
  GameObject* popup = Panel("NotEnoughLives")->gameObject();
  EXPECT_TRUE(Child(popup, "Timer")->activeInHierarchy());
  // It is the first child that comes and goes here, so the check goes to it; activeInHierarchy
  // also needs its parents to be active.
  EXPECT_FALSE(Child(popup, "LifeIsBack")->transform.GetChild(0)->gameObject()->activeInHierarchy());

  profile->Item(ItemId::live, 1);
  // One frame is enough because the open popup watches the lives itself and does not have to be
  // shown again.
  Frame();
  EXPECT_FALSE(Child(popup, "Timer")->activeInHierarchy());
  EXPECT_TRUE(Child(popup, "LifeIsBack")->transform.GetChild(0)->gameObject()->activeInHierarchy());
}

TEST_F(LevelListTest, TheListReadsTheProfileAgainEachTimeItIsShown) {
  profile->current_level = 2;
  Start();
  ASSERT_TRUE(Button(3)->IsLocked());

  // Back from a popup: the list's panel never went away, only the page changed.
  Switch("LevelSelectedPopup");
  profile->current_level = 3;
  profile->SetScore(2, 2000);
  Tap("LevelSelectedPopup", "CloseButton");
  Settle();
  EXPECT_FALSE(ShowsLock(*Button(3)));
  EXPECT_EQ(LitStars(*Button(2)), 2);

  // Back from a level, with one level more registered meanwhile.
  Switch("Field");
  profile->current_level = 4;
  profile->SetScore(3, 3000);
  auto added = NewLevel();
  // This level has no Level object that would number it, so its number is set by hand and has to
  // match its key in the table, here 13.
  added->level = shippedLevels + 1;
  Level::all[added->level] = added;
  Switch("LevelList");
  EXPECT_FALSE(ShowsLock(*Button(4)));
  EXPECT_EQ(LitStars(*Button(3)), 3);
  ASSERT_NE(Button(shippedLevels + 1), nullptr);
  EXPECT_TRUE(Button(shippedLevels + 1)->IsLocked());
  // Two stars from level 2 and three from level 3 make 5; the thirteenth level raises the total to
  // 39.
  EXPECT_EQ(Grid()->starsLabel->text, "5 / 39");
}

Rect ScreenRect(GameObject* go) {
  // Corner 0 is taken as the lower left and corner 2 as the upper right, so corners (10, 20) and
  // (60, 50) give a 50 by 30 rectangle. This holds for unrotated objects whose world units are
  // screen pixels.
  Vector3 c[4];
  go->GetComponent<RectTransform>()->GetWorldCorners(c);
  return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// Each rectangle lies on the screen and clear of those placed before it (to within rounding).
void ExpectApart(const std::vector<Rect>& rects) {
  constexpr float slack = 0.01f;
  for (size_t i = 0; i < rects.size(); i++) {
    const Rect& r = rects[i];
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    EXPECT_TRUE(r.xMin() > -slack && r.xMax() < w + slack && r.yMin() > -slack && r.yMax() < h + slack)
        << "rectangle " << i << " leaves the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    for (size_t j = 0; j < i; j++) {
      const Rect& o = rects[j];
      // One true comparison is enough, since two rectangles are apart once a gap separates them on
      // either axis. Edges that touch pass: 100 < 100 + 0.01.
      EXPECT_TRUE(r.xMax() < o.xMin() + slack || o.xMax() < r.xMin() + slack || r.yMax() < o.yMin() + slack ||
                  o.yMax() < r.yMin() + slack)
          << "rectangles " << j << " and " << i << " overlap";
    }
  }
}

// The header's parts, the buttons shown and the pager (when shown) stand apart on the screen.
void ExpectLaidOut(LevelGrid& grid, GameObject* header, GameObject* pager) {
  std::vector<Rect> placed;
  for (int i = 0; i < header->transform.childCount(); i++) placed.push_back(ScreenRect(header->transform.GetChild(i)->gameObject()));
  if (pager->activeSelf()) placed.push_back(ScreenRect(pager));
  // Inactive buttons belong to other pages and take no room on this one, so their rectangles are
  // left out.
  for (const Ref<LevelButton>& ref : grid.buttons)
    if (ref->gameObject()->activeSelf()) placed.push_back(ScreenRect(ref->gameObject()));
  ExpectApart(placed);
}

TEST_F(LevelListTest, MoreLevelsThanFitArePagedInBothOrientations) {
  AddLevels(20 - shippedLevels);
  profile->current_level = 15;
  Start();
  LevelGrid& grid = *Grid();
  GameObject* pager = Child(List(), "Pager");
  GameObject* header = Child(List(), "Header");
  struct Case {
    int width, height;
  };
  for (Case c : {Case{540, 960}, Case{960, 540}, Case{1280, 720}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::width = c.width;
    Screen::height = c.height;
    Frame();  // the interface sees the new size and tells the layouts
    const int perPage = grid.Columns() * grid.Rows();
    // Also guards the lookups below: button perPage + 1 exists only while a page holds fewer than
    // the 20 levels.
    ASSERT_LT(perPage, 20);
    ASSERT_GE(grid.PageCount(), 2);
    EXPECT_TRUE(pager->activeSelf());
    ExpectLaidOut(grid, header, pager);

    // Opened at the frontier's page.
    Switch("Field");
    Switch("LevelList");
    // Pages count from 0 and levels from 1, hence the minus one: with 5 to a page, level 15 is the
    // last on page 2, while 15 / 5 would give 3.
    EXPECT_EQ(grid.page, (15 - 1) / perPage);
    EXPECT_TRUE(Button(15)->gameObject()->activeSelf());
    EXPECT_FALSE(Button(1)->gameObject()->activeSelf());
    EXPECT_EQ(Child(pager, "NextPage")->activeSelf(), grid.page < grid.PageCount() - 1);

    while (grid.page > 0) Tap("LevelList", "PreviousPage");
    EXPECT_TRUE(Button(1)->gameObject()->activeSelf());
    EXPECT_FALSE(Button(perPage + 1)->gameObject()->activeSelf());
    EXPECT_FALSE(Child(pager, "PreviousPage")->activeSelf());
    ExpectLaidOut(grid, header, pager);
    Tap("LevelList", "NextPage");
    EXPECT_EQ(grid.page, 1);
    EXPECT_TRUE(Button(perPage + 1)->gameObject()->activeSelf());
  }
}

TEST_F(LevelListTest, ASwipeAcrossTheGridTurnsThePageWithoutOpeningTheLevelUnderIt) {
  AddLevels(20 - shippedLevels);
  Start();
  LevelGrid& grid = *Grid();
  ASSERT_EQ(grid.page, 0);
  const Rect pressed = ScreenRect(Button(2)->gameObject());
  // Taken once, while button 2 is showing; the later drags start from the same point although
  // another page then lies under it.
  const Vector2 from = pressed.center();
  const float swipe = 0.3f * static_cast<float>(Screen::width);
  script.Drag(PointerKind::Mouse, from, {-swipe, 0}, 10);
  while (!script.done()) Frame();
  EXPECT_EQ(grid.page, 1);
  EXPECT_EQ(ui->GetCurrentPage(), "LevelList");
  EXPECT_EQ(LevelProfile::main, nullptr);

  // A short wobble is still a tap, and back the other way turns back.
  script.Drag(PointerKind::Mouse, from, {0.02f * swipe, 0}, 3);
  while (!script.done()) Frame();
  EXPECT_EQ(grid.page, 1);
  script.Drag(PointerKind::Mouse, from, {swipe, 0}, 10);
  while (!script.done()) Frame();
  EXPECT_EQ(grid.page, 0);

  // The wheel turns pages too, but not through a popup over the list.
  script.Scroll({0, -1});
  Frames(2);
  EXPECT_EQ(grid.page, 1);
  Switch("LevelSelectedPopup");
  // Scrolling up would lead back to page 0 if it reached the grid, so a page still at 1 shows that
  // the popup held it off.
  script.Scroll({0, 1});
  Frames(2);
  EXPECT_EQ(grid.page, 1);
}

TEST_F(LevelListTest, TheShippedLevelsFitOnePageInBothOrientations) {
  Start();
  for (auto [width, height] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 2400}, std::pair{1280, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Screen::width = width;
    Screen::height = height;
    Frame();
    EXPECT_EQ(Grid()->PageCount(), 1);
    EXPECT_FALSE(Child(List(), "Pager")->activeSelf());
    // With a single page the pager is inactive, and ExpectLaidOut then leaves it out of the
    // comparison.
    ExpectLaidOut(*Grid(), Child(List(), "Header"), Child(List(), "Pager"));
  }
}

}  // namespace
