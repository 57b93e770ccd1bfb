// The level map on the "LevelList" page: buttons with their locks and stored stars, what a tap opens, the
// tap-versus-drag rule, the end stops, the zoom range, locations coming and going, and the level popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "content/GameScene.h"
#include "content/MapLocations.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Plays the map page as a player would: scripted pointer input and whole frames go in, and the
// tests read back the camera, the buttons, the open page and LevelProfile::main. Most tests write
// the current level and scores to the profile before Start(), so the map opens with locks and
// stars already decided. The fixture at the end of the file leaves the pages out and switches on a
// LevelMap built from hand-made locations, which makes slot positions and location numbers exact.
class LevelMapTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    AddLevels(defaultLevels);
  }
  // The map is centred first because a button exists only while its location is spawned, and the
  // screen position is read after the camera has moved. Button(level) is not checked for null, so
  // the level must have a slot.
  void TapLevel(int level) {
    CentreOn(level);
    TapAt(OnScreen(*Button(level)->gameObject()));
  }
  // The child must exist and carry a Text; neither is checked. The result refers to the
  // component's own string, so it follows later changes.
  static const std::string& TextOf(std::string_view panel, std::string_view child) {
    return Child(Panel(panel)->gameObject(), child)->GetComponent<Text>()->text;
  }
};

// The scores sit on the star limits: 2000 gives two stars and 1999 only one. With current level 4,
// levels 1 to 4 are open and 5 upwards are locked.
TEST_F(LevelMapTest, EveryLevelNearTheScreenHasAButtonWithItsLockItsStarsAndItsTargetsStone) {
  profile->current_level = 4;
  struct Case {
    int level;
    int best;
    int stars;
    bool locked;
  };
  const Case cases[] = {
      {1, 3000, 3, false}, {2, 2000, 2, false}, {3, 1999, 1, false}, {4, 0, 0, false},
      // Stars a locked level somehow has stored are not shown on its lock.
      {5, 3000, 0, true},  {12, 0, 0, true},
  };
  for (const Case& c : cases) profile->SetScore(c.level, c.best);
  // Gives one open level a different target, so its button must take sprites[1] while the other
  // open ones take sprites[0]. A locked button shows locked_sprite whatever its target.
  Level::all.at(2)->target = FieldTarget::Jelly;
  Start();
  for (int level = 1; level <= defaultLevels; level++) {
    ASSERT_NE(Button(level), nullptr) << "no button for level " << level;
    EXPECT_EQ(Button(level)->level_number->text, std::to_string(level));
  }
  EXPECT_EQ(Button(defaultLevels + 1), nullptr) << "a slot past the last level stays empty";
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelButton* button = Button(c.level);
    EXPECT_EQ(button->IsLocked(), c.locked);
    EXPECT_EQ(button->lockIcon->activeSelf(), c.locked);
    EXPECT_EQ(button->starRow->activeSelf(), !c.locked);
    EXPECT_EQ(button->background->sprite,
              c.locked ? button->locked_sprite : c.level == 2 ? button->sprites[1] : button->sprites[0]);
    if (!c.locked) {
      EXPECT_EQ(LitStars(*button), c.stars);
    }
  }
  EXPECT_TRUE(Button(4)->anim->IsPlaying(Button(4)->frontierClip)) << "the frontier level bounces";
  EXPECT_FALSE(Button(3)->anim->isPlaying());
  // Sum of the stored stars: 3 + 2 + 1 + 0 for levels 1 to 4, plus 3 for level 5, is 9. The total
  // is 12 levels times 3 stars.
  EXPECT_EQ(Map().starsLabel->text, "9 / 36");  // level 5's stored three stars count too: they are earned
}

// The lock is decided before the lives: level 12 with no lives opens nothing, not the no-lives
// popup. Level 3 with no lives is still chosen, so LevelProfile::main is set although the level
// cannot start yet.
TEST_F(LevelMapTest, ATapOpensTheLevelPopupWithLivesTheNoLivesPopupWithoutAndNothingWhenLocked) {
  profile->current_level = 3;
  struct Case {
    int level;
    int lives;
    const char* page;
    bool chosen;
  };
  const Case cases[] = {
      {2, 5, "LevelSelectedPopup", true},
      {3, 0, "NotEnoughLives", true},
      {4, 5, "LevelList", false},
      {12, 0, "LevelList", false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", lives " + std::to_string(c.lives));
    // Cleared for each case, otherwise a locked tap would find the level chosen by the case before
    // it.
    LevelProfile::main = nullptr;
    if (ui->GetCurrentPage() != "LevelList") Switch("LevelList");
    profile->Item(ItemId::live, c.lives);
    // Counted after the switch back to the map, so only pages shown by the tap itself are
    // included. Exactly one more means the popup was not opened twice.
    const size_t before = shown.size();
    TapLevel(c.level);
    Settle();
    EXPECT_EQ(ui->GetCurrentPage(), c.page);
    EXPECT_EQ(shown.size(), before + (c.chosen ? 1 : 0));
    EXPECT_EQ(LevelProfile::main, c.chosen ? Level::all.at(c.level) : nullptr);
  }
}

// The note names the current level, 3, and not level 4 just below the tapped one.
TEST_F(LevelMapTest, ALockedButtonShakesAndSaysWhichLevelToFinish) {
  profile->current_level = 3;
  Start();
  TapLevel(5);
  LevelButton* button = Button(5);
  EXPECT_TRUE(button->anim->IsPlaying(button->lockedClip));
  ASSERT_TRUE(button->lockedNote->gameObject()->activeSelf());
  EXPECT_EQ(button->lockedNote->text, "Finish level 3 first");
  // The note's lifetime in frames at 60 a second; the cast drops a fraction, and two spare frames
  // cover that and the frame in which it hides.
  Frames(static_cast<int>(LevelButton::noteSeconds * 60) + 2);
  EXPECT_FALSE(button->lockedNote->gameObject()->activeSelf());
}

// Both limits must hold for a tap. Level 12 is current so that level 6 is open, and a case that
// opens nothing can only be due to the gesture.
TEST_F(LevelMapTest, APressHeldTooLongOrMovedTooFarScrollsButOpensNothing) {
  profile->current_level = 12;
  Start();
  // The movement limit is a share of this side, not a fixed number of pixels. With 540 px, 5 % is
  // 27 px: 0.04 moves 21.6 px and still taps, 0.06 moves 32.4 px and does not.
  const float shorter = static_cast<float>(std::min(Screen::width, Screen::height));
  struct Case {
    const char* name;
    int heldFrames;
    float moved;  // share of the shorter side between press and release
    bool opens;
  };
  const Case cases[] = {
      {"quick tap", 0, 0, true},
      {"quick, small wobble", 6, 0.04f, true},
      {"held over 0.3 s", 18, 0, false},
      {"moved over 5 %", 4, 0.06f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (ui->GetCurrentPage() != "LevelList") Switch("LevelList");
    // Needed in each case: coming back to the page puts the map at the current level, 12, so level
    // 6 has to be centred again before its position is read.
    CentreOn(6);
    const Vector2 at = OnScreen(*Button(6)->gameObject());
    const float cameraY = MapCamera().transform().localPosition.y;
    // Sideways, so the end stops do not take the movement away.
    script.Press(PointerKind::Mouse, at).MoveBy(PointerKind::Mouse, {c.moved * shorter, 0}, 2);
    script.Wait(c.heldFrames).Release(PointerKind::Mouse);
    while (!script.done()) Frame();
    Settle();
    EXPECT_EQ(ui->GetCurrentPage(), c.opens ? "LevelSelectedPopup" : "LevelList");
    EXPECT_FLOAT_EQ(MapCamera().transform().localPosition.y, cameraY);
  }
  // A press that moves the map up scrolls it.
  Switch("LevelList");
  const float before = MapCamera().transform().localPosition.y;
  // The finger moves down by 200 px, which pulls the map down and so raises the camera.
  script.Drag(PointerKind::Mouse, {270, 300}, {0, -200}, 8);
  while (!script.done()) Frame();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "LevelList");
  EXPECT_GT(MapCamera().transform().localPosition.y, before);
}

// The map's lower end is the previous connector of location 0, and it may not rise above the
// bottom edge of the screen, y = 0.
TEST_F(LevelMapTest, DraggingPastTheBottomStopsExactlyAtTheFirstJointAndKillsTheInertia) {
  profile->current_level = 1;
  Start();
  const MapLocation* first = Map().locationsList.at(0).Get();
  ASSERT_NE(first, nullptr);
  // Opened on level 1, the map already rests on its bottom joint.
  EXPECT_NEAR(OnScreen(*first->previousLocationConnector.Get()).y, 0, 0.01f);
  // Move takes screen pixels, so the joint ends up exactly 300 px below the edge. The 600 px drag
  // that follows asks for twice the room there is, and the stop has to swallow the other 300.
  Map().Move({0, -300});  // up the map
  EXPECT_NEAR(OnScreen(*first->previousLocationConnector.Get()).y, -300, 0.01f);
  // A hard fling down: the drag itself stops at the joint, and nothing glides on.
  script.Drag(PointerKind::Mouse, {270, 400}, {0, 600}, 4);
  while (!script.done()) Frame();
  EXPECT_NEAR(OnScreen(*first->previousLocationConnector.Get()).y, 0, 0.01f);
  EXPECT_EQ(Map().inertion.magnitude(), 0);
  // Half a second of idle frames would reveal any leftover glide.
  Frames(30);
  EXPECT_NEAR(OnScreen(*first->previousLocationConnector.Get()).y, 0, 0.01f);
}

TEST_F(LevelMapTest, ARealeasedDragGlidesOnAndSlowsByTheFriction) {
  profile->current_level = 6;
  Start();
  // Set directly instead of by a drag, so the starting speed is known exactly. A negative y
  // carries the camera up the map.
  Map().inertion = {0, -20};
  const float y0 = MapCamera().transform().localPosition.y;
  Frame();
  // Friction takes a fixed amount off the speed per second, not a share of it: at 10 a second, one
  // frame brings 20 down to about 19.83.
  EXPECT_NEAR(Map().inertion.y, -(20 - Map().friction / 60), 1e-4f);
  EXPECT_GT(MapCamera().transform().localPosition.y, y0);
  Frames(2 * 60);  // 20 px a frame at 10 a second is gone after 2 s
  EXPECT_EQ(Map().inertion.magnitude(), 0);
}

// Fully zoomed out, the map just fills the width and cannot move sideways; each step closer leaves
// more of it beyond the edges.
TEST_F(LevelMapTest, SidewaysMovementOnlyWhenZoomedInAndTheMoreTheCloser) {
  profile->current_level = 6;
  Start();
  const float centre = MapContent::worldOffsetX;
  // Each move is far larger than the map, so the camera comes to rest on its limit and the offset
  // read there is the limit itself. The left limit must mirror the right one.
  auto limitAt = [&](float size) {
    MapCamera().orthographicSize = size;
    Map().Move({-100000, 0});  // as far right as it goes
    const float right = MapCamera().transform().localPosition.x - centre;
    Map().Move({200000, 0});
    EXPECT_NEAR(MapCamera().transform().localPosition.x - centre, -right, 1e-3f);
    Map().Move({-100000, 0});
    Map().Move({100000, 0});
    return right;
  };
  const float max = Map().camSizeMax;
  EXPECT_NEAR(limitAt(max), 0, 1e-4f);
  const float half = limitAt((max + Map().camSizeMin) / 2);
  const float closest = limitAt(Map().camSizeMin);
  EXPECT_GT(half, 0);
  EXPECT_GT(closest, half);
  // The same as mapSize / 200 * (1 - min / max): half the map's width times the share of it that
  // zooming in has hidden. At a size half of max this would be mapSize / 400.
  EXPECT_NEAR(closest, (max - Map().camSizeMin) * Map().mapSize / (max * 200), 1e-3f);
}

TEST_F(LevelMapTest, OneWheelNotchZoomsByTwoHundredFrameTimesAndNeverPastTheRange) {
  profile->current_level = 6;
  Start();
  Map().UpdateMapParameters();
  // The size is half the height of the view. A map mapSize / 100 units wide fills a 540 by 960
  // screen when the view is 960 / 540 times as high as that, and half of this is the widest zoom.
  EXPECT_FLOAT_EQ(Map().camSizeMax, MapContent::mapSize * 960 * 0.5f / (540 * 100));
  EXPECT_FLOAT_EQ(Map().camSizeMin, 3.5f);
  script.Scroll({0, -1});
  Frame();
  const float after = MapCamera().orthographicSize;
  // At 60 frames a second a notch is worth 200 / 60, about 3.33 units.
  EXPECT_NEAR(after, Map().camSizeMax - 200 * frameTime, 1e-4f);
  // The first notch out makes up for the one in; the second would pass the upper end and has to be
  // cut off there.
  script.Scroll({0, 1}).Scroll({0, 1});
  Frames(2);
  EXPECT_FLOAT_EQ(MapCamera().orthographicSize, Map().camSizeMax);
  // Ten notches ask for about 33 units, far more than the range holds, so the size must end on the
  // minimum exactly.
  for (int i = 0; i < 10; i++) script.Scroll({0, -1});
  Frames(10);
  EXPECT_FLOAT_EQ(MapCamera().orthographicSize, Map().camSizeMin);
}

TEST_F(LevelMapTest, TwoFingersPinchingInZoomOut) {
  profile->current_level = 6;
  Start();
  // Starts at the closest zoom, where out is the only way the size can change.
  MapCamera().orthographicSize = Map().camSizeMin;
  script.Press(PointerKind::Touch, {170, 480}, 0).At(0).Press(PointerKind::Touch, {370, 480}, 1);
  // The gap shrinks from 370 - 170 = 200 px to 310 - 230 = 80 px. Both fingers move 60 px around
  // the same middle, so the pinch has no sideways drift.
  script.At(1).MoveTo(PointerKind::Touch, {230, 480}, 6, 0).At(1).MoveTo(PointerKind::Touch, {310, 480}, 6, 1);
  script.Release(PointerKind::Touch, 0).At(0).Release(PointerKind::Touch, 1);
  while (!script.done()) Frame();
  EXPECT_GT(MapCamera().orthographicSize, Map().camSizeMin);
  EXPECT_EQ(ui->GetCurrentPage(), "LevelList");
}

TEST_F(LevelMapTest, TheMapOpensOnTheCurrentLevelWithItsLocationAndCoversSixtyLevelsAndMore) {
  const int perLocation = MapContent::slotsPerLocation;
  EXPECT_GE(MapContent::locationCount * perLocation, 60) << "the map must hold sixty levels and more";
  EXPECT_GE(static_cast<size_t>(MapContent::locationCount * perLocation), LoadShippedLevels().size())
      << "more levels ship than the map has slots: raise MapContent::locationCount";
  // Tops the list up to one level more than a location holds, so exactly one level lies in the
  // second location.
  AddLevels(perLocation + 1 - defaultLevels);
  for (int current : {1, perLocation - 1, perLocation, perLocation + 1}) {
    SCOPED_TRACE("current level " + std::to_string(current));
    profile->current_level = current;
    // Leaving the page and returning makes the map open afresh for the new current level; changing
    // the profile alone would not test that.
    Switch("Loading");
    Switch("LevelList");
    // When the current level is the last of location 0, the map opens on location 1 while the
    // button belongs to the one below. The frame lets that neighbour spawn before the button is
    // looked up.
    Frame();
    // The last level of a location opens the location above it.
    EXPECT_TRUE(Map().locationsList.count(current >= perLocation ? 1 : 0));
    LevelButton* button = Button(current);
    ASSERT_NE(button, nullptr);
    const float y = OnScreen(*button->gameObject()).y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, Screen::height);
  }
}

// Without friction only an end stop can bring the speed to zero, so one fling crosses every
// location in both directions.
TEST_F(LevelMapTest, ALongFlingSpawnsAndDestroysLocationsAndTheListMirrorsThemEveryFrame) {
  profile->current_level = 1;
  Start();
  Map().friction = 0;
  Map().inertion = {0, -150};  // up the map, all the way
  std::set<int> seen;
  // The frame limit makes a map that never stops fail the check below instead of hanging the run.
  for (int frame = 0; frame < 600 && Map().inertion.magnitude() > 0; frame++) {
    Frame();
    // Compared in every frame, since a mismatch might last only for the frame in which a location
    // comes or goes.
    EXPECT_EQ(ListedNumbers(), SpawnedNumbers()) << "frame " << frame;
    ASSERT_LE(SpawnedNumbers().size(), 3u) << "locations far off screen must go";
    for (int n : SpawnedNumbers()) seen.insert(n);
  }
  EXPECT_EQ(Map().inertion.magnitude(), 0) << "the top end stops the fling";
  // At 150 px a frame no location may be skipped on the way up.
  EXPECT_EQ(static_cast<int>(seen.size()), MapContent::locationCount);
  EXPECT_TRUE(Map().locationsList.count(MapContent::locationCount - 1));
  EXPECT_FALSE(Map().locationsList.count(0));
  const MapLocation* last = Map().locationsList.at(MapContent::locationCount - 1).Get();
  EXPECT_NEAR(OnScreen(*last->nextLocationConnector.Get()).y, static_cast<float>(Screen::height), 0.01f);
  // Back down: the buttons of the first location are made again, with their locks.
  Map().inertion = {0, 150};
  for (int frame = 0; frame < 600 && Map().inertion.magnitude() > 0; frame++) Frame();
  EXPECT_EQ(ListedNumbers(), SpawnedNumbers());
  ASSERT_NE(Button(1), nullptr);
  EXPECT_FALSE(Button(1)->IsLocked());
  EXPECT_TRUE(Button(2)->IsLocked());
}

TEST_F(LevelMapTest, ALevelStartedWithoutTheMapStillGetsItsLocationsBackground) {
  AddLevels(20);  // 32 levels: level 20 lies in the second location
  Start();
  // Chosen directly, with no button tapped, so the background has to be worked out from the
  // level's number.
  LevelProfile::main = Level::all.at(20);
  Switch("Loading");
  // Read from locations, which has an entry for every location, and not from locationsList, which
  // holds only those spawned near the screen.
  const MapLocation* second = Map().locations[1].Get();
  EXPECT_EQ(FieldBackground::background.sprite, second->background.sprite);
  // If both locations shared one picture, the check above would prove nothing.
  EXPECT_NE(second->background.sprite, Map().locations[0]->background.sprite);
}

TEST_F(LevelMapTest, TappingAButtonSetsItsLocationsBoardBackgroundAndKeepsTheZoom) {
  profile->current_level = 3;
  Start();
  CentreOn(2);
  // Zoomed before the tap position is read, because the zoom changes where the button is on the
  // screen.
  MapCamera().orthographicSize = Map().camSizeMin;
  TapAt(OnScreen(*Button(2)->gameObject()));
  EXPECT_FLOAT_EQ(MapCamera().orthographicSize, Map().camSizeMin);
  const MapLocation* first = Map().locationsList.at(0).Get();
  EXPECT_EQ(FieldBackground::background.sprite, first->background.sprite);
  // Rules out a match between two empty names.
  EXPECT_FALSE(FieldBackground::background.sprite.empty());
}

TEST_F(LevelMapTest, TheLevelPopupPresentsTheChosenLevel) {
  profile->current_level = 3;
  // 2500 lies between the limits for two and three stars, so the third star must stay unfilled.
  profile->SetScore(2, 2500);
  Start();
  TapLevel(2);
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
  EXPECT_EQ(filled, (std::vector<bool>{true, true, false}));

  Tap("LevelSelectedPopup", "CloseButton");
  Settle();
  // A second level through the same popup: its texts must be filled in again on each opening, and
  // a level without a stored score reads 0.
  TapLevel(1);
  Settle();
  EXPECT_EQ(TextOf("LevelSelectedPopup", "Title"), "Level 1");
  EXPECT_EQ(TextOf("LevelSelectedPopup", "BestScore"), "Best score: 0");
}

TEST_F(LevelMapTest, TheNoLivesPopupWaitsForTheNextLifeAndSaysWhenOneIsBack) {
  Start();
  profile->Item(ItemId::live, 0);
  TapLevel(1);
  Settle();
  ASSERT_EQ(ui->GetCurrentPage(), "NotEnoughLives");
  GameObject* popup = Panel("NotEnoughLives")->gameObject();
  EXPECT_TRUE(Child(popup, "Timer")->activeInHierarchy());
  EXPECT_FALSE(Child(popup, "LifeIsBack")->transform.GetChild(0)->gameObject()->activeInHierarchy());

  // The life arrives while the popup is open, which must swap the timer for the message by the
  // next frame, without being reopened.
  profile->Item(ItemId::live, 1);
  Frame();
  EXPECT_FALSE(Child(popup, "Timer")->activeInHierarchy());
  EXPECT_TRUE(Child(popup, "LifeIsBack")->transform.GetChild(0)->gameObject()->activeInHierarchy());
}

}  // namespace

namespace {
// A bare map of three authored locations of twenty slots each, a unit apart up a line.
class TwentyLevelMapTest : public testing::Test {
 protected:
  static constexpr int slots = 20;

  // Everything the map relies on is made before the map: the button factory, the profile and the
  // sixty levels. The holder stays inactive, so a test can set the current level first and open
  // the map by activating it.
  void SetUp() override {
    Screen::width = 540;
    Screen::height = 960;
    auto* registry = GameObject::Create("ContentAssistant")->AddComponent<ContentAssistant>();
    registry->Register("LevelButton", [] {
      GameObject* go = GameObject::Create("LevelButton");
      go->tag = "LevelButton";
      go->AddComponent<LevelButton>();
      return go;
    });
    auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
    profiles->SetEnabled(false);
    profiles->local_profile = std::make_shared<UserProfile>();
    profile = profiles->local_profile.get();
    GameObject* folder = GameObject::Create("Levels");
    for (int i = 0; i < 3 * slots; i++) GameObject::Create("Level", &folder->transform)->AddComponent<Level>();

    GameObject* templates = GameObject::Create("Templates");
    // Location templates live under an inactive parent, so they are not part of the active scene
    // themselves.
    templates->SetActive(false);
    std::vector<Ref<MapLocation>> locations;
    for (int k = 0; k < 3; k++) {
      GameObject* loc = GameObject::Create("Location" + std::to_string(k), &templates->transform);
      GameObject::Create(MapLocation::previousConnectorName, &loc->transform);
      // The joints lie at 0 and 20 and the slots from 0.5 to 19.5. With joint laid on joint, the
      // spacing of one unit carries on from one location to the next.
      GameObject::Create(MapLocation::nextConnectorName, &loc->transform)->transform.localPosition = {0, slots, 0};
      GameObject* buttons = GameObject::Create(MapLocation::buttonsName, &loc->transform);
      for (int i = 0; i < slots; i++)
        GameObject::Create("Slot", &buttons->transform)->transform.localPosition = {0, static_cast<float>(i) + 0.5f, 0};
      locations.push_back(loc->AddComponent<MapLocation>());
    }
    GameObject* root = GameObject::Create("Content");
    GameObject* eye = GameObject::Create("MapCamera");
    eye->transform.localPosition = {0, 0, -10};
    holder = GameObject::Create("Map");
    holder->SetActive(false);
    map = holder->AddComponent<LevelMap>(eye->AddComponent<Camera>(), root, std::move(locations));
  }
  // The scene is global, so whatever stays in it would be found by the next test.
  void TearDown() override { Scene::Teardown(); }

  GameObject* holder = nullptr;
  LevelMap* map = nullptr;
  UserProfile* profile = nullptr;
};

// Each number is the count of levels in the locations below. Level 20 is the last of location 0
// and opens location 1; level 60 has no location above it and stays in 2.
TEST_F(TwentyLevelMapTest, LocationsAreNumberedByTheLevelsBelowAndTheMapOpensWhereTheLevelIs) {
  EXPECT_EQ(map->locationLevelNumber, (std::vector<int32_t>{0, 20, 40}));
  struct Case {
    int current;
    int location;
  };
  for (const Case c : {Case{19, 0}, Case{20, 1}, Case{21, 1}, Case{1, 0}, Case{60, 2}}) {
    SCOPED_TRACE("current level " + std::to_string(c.current));
    profile->current_level = c.current;
    holder->SetActive(true);
    // Straight after activation only the opening location is listed; its neighbours join during
    // the frames that follow.
    ASSERT_EQ(map->locationsList.size(), 1u);
    EXPECT_EQ(map->locationsList.begin()->first, c.location);
    for (int i = 0; i < 3; i++) Scene::Step(1.f / 60);
    LevelButton* frontier = nullptr;
    // Searches the scene because neighbours spawn their buttons too, and passes over any already
    // destroyed but not yet removed.
    for (LevelButton* b : Scene::FindObjectsOfType<LevelButton>())
      if (b->level == c.current && !b->gameObject()->IsDestroyed()) frontier = b;
    ASSERT_NE(frontier, nullptr);
    const float y = map->mapCamera->WorldToScreenPoint(frontier->transform().position()).y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, static_cast<float>(Screen::height));
    // Closing the map and running a frame clears this case away before the next one opens the map.
    holder->SetActive(false);
    Scene::Step(1.f / 60);
  }
}
}  // namespace
