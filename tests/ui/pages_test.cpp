// The game's pages: start-up, switching by name, the page-shown notification, dropped switches
// while panels animate, ignored panels and overlays, which pages keep the game clock running,
// and the buttons that switch pages.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "PagesFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "support/LogCapture.h"

// Drives the page switcher through the shared fixture: a test builds or starts the interface, asks
// for a page, lets the panels settle and then reads the current page, the panel visibility and the
// clock. Each page-shown notification lands in the fixture's list, so tests count entries as well
// as compare names. The panel animation count and the time scale are static state that the whole
// interface shares. A switch asked for while that count is above zero is dropped, so most steps
// must settle before the next one.
TEST_F(PagesTest, TheFirstPageComesAfterTheProfileHasLoaded) {
  // Created after the interface, so its start step runs after the interface's in the same frame.
  KeyValueStore::UseMemory();
  KeyValueStore::SetInt("FirstPass", 1);
  LogCapture log;
  GameObject::Create("Profile")->AddComponent<ProfileAssistant>();

  Frame();
  EXPECT_EQ(ui->GetCurrentPage(), "");
  // The first frame found no loaded profile, so the page can come only on the second one.
  Frame();
  EXPECT_EQ(ui->GetCurrentPage(), "LevelList");
  EXPECT_EQ(shown, std::vector<std::string>{"LevelList"});
  // Shown at once: in its rest pose now, done animating on the next frame.
  EXPECT_TRUE(Visible("LevelList"));
  EXPECT_FLOAT_EQ(Panel("LevelList")->transform().localPosition.y, 0);
  Frame();
  EXPECT_EQ(CPanel::uiAnimation, 0);

  // The page change wrote the loaded profile rather than skipping a not-yet-loaded one.
  EXPECT_TRUE(KeyValueStore::HasKey(UserProfileUtils::lastSaveKey));
  // Nothing was logged on the way, neither on the frame that waited for the profile nor on the one
  // that showed the page.
  EXPECT_TRUE(log.Take().empty());
  KeyValueStore::UseMemory();
}

TEST_F(PagesTest, EveryPageTheGameShowsExistsAndRunsTheClockOnlyWherePlayGoesOn) {
  struct Case {
    const char* page;
    bool clockRuns;
  };
  const Case cases[] = {
      {"Loading", true},        {"Field", true},    {"LevelList", true}, {"LevelSelectedPopup", true},
      {"NotEnoughLives", true}, {"TargetIsReached", true}, {"NoMoreMoves", false}, {"YouWin", true},
      {"YouWinBestScore", true}, {"YouLose", true}, {"Pause", false},    {"Store", false},
      {"RateIt", true},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Asking for the page already up sends no notification, which would fail the count below. No
    // row in the present order needs this detour; it keeps the table free to be reordered.
    if (ui->GetCurrentPage() == c.page) Switch("Loading");
    size_t before = shown.size();
    Switch(c.page);
    EXPECT_EQ(ui->GetCurrentPage(), c.page);
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back(), c.page);
    EXPECT_EQ(Time::timeScale, c.clockRuns ? 1.f : 0.f);
  }
}

TEST_F(PagesTest, TheOverlayPanelsExistByName) {
  Start();
  for (const char* name : {"Loading", "RateIt", "NewVersion"}) {
    SCOPED_TRACE(name);
    ui->SetPanelVisible(name, true);
    Settle();
    EXPECT_TRUE(Visible(name));
    ui->SetPanelVisible(name, false);
    Settle();
    EXPECT_FALSE(Visible(name));
  }
  // Overlays change neither the page nor tell anyone a page was shown.
  EXPECT_EQ(ui->GetCurrentPage(), "LevelList");
  // The single entry is the level list from start-up.
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PagesTest, ASwitchShowsThePagesPanelsAndHidesTheRestBeforeItIsAnnounced) {
  Start();
  std::vector<bool> seen;
  // The state is recorded inside the notification, because by the time the switch has settled the
  // order of events can't be seen. The map still slides out at that moment, so its running clip is
  // compared rather than its visibility.
  UIAssistant::onShowPage.Subscribe([&seen, this](const std::string& page) {
    CPanel* map = Panel("LevelList");
    seen = {ui->GetCurrentPage() == page, Visible("Field"), Visible("TargetIsReached"), map->currentClip == map->hide};
  });
  Switch("TargetIsReached");
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(ui->previousPage, "LevelList");
  EXPECT_TRUE(Visible("Field"));
  EXPECT_FALSE(Visible("LevelList"));
}

TEST_F(PagesTest, TheSamePageAgainAndUnknownNamesChangeNothing) {
  Start();
  ui->ShowPreviousPage();  // nothing was shown before the first page
  Switch("Field");
  Switch("Field");
  ui->ShowPage("NoSuchPage");
  ui->SetPanelVisible("NoSuchPanel", true);
  // Neither unknown name started a clip. A raised count here would block the switches that follow.
  EXPECT_EQ(CPanel::uiAnimation, 0);
  EXPECT_EQ(ui->GetCurrentPage(), "Field");
  // The repeated switch to "Field" must not overwrite this, or going back would lead to the page
  // already shown.
  EXPECT_EQ(ui->previousPage, "LevelList");
  EXPECT_EQ(shown, (std::vector<std::string>{"LevelList", "Field"}));

  Switch("Pause");
  ui->ShowPreviousPage();
  Settle();
  EXPECT_EQ(ui->GetCurrentPage(), "Field");
}

TEST_F(PagesTest, SwitchesAreDroppedWhilePanelsAnimateAndAcceptedAfter) {
  Start();
  ui->ShowPage("Field");
  EXPECT_GT(CPanel::uiAnimation, 0);
  ui->ShowPage("Pause");
  // Half a clip later the panels still move, so the second request for "Pause" is dropped like the
  // first.
  Frames(clipFrames / 2);
  ui->ShowPage("Pause");
  EXPECT_EQ(ui->GetCurrentPage(), "Field");
  EXPECT_EQ(ui->previousPage, "LevelList");
  EXPECT_EQ(shown.size(), 2u);

  // The clips take their authored length, no more.
  int frames = Settle() + clipFrames / 2;
  // The total is the half clip already run plus the frames that settling took, so it spans the
  // whole animation from the accepted switch.
  EXPECT_GE(frames, static_cast<int>(panelShowSeconds / frameTime));
  EXPECT_LE(frames, clipFrames);
  ui->ShowPage("Pause");
  EXPECT_EQ(ui->GetCurrentPage(), "Pause");
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(PagesTest, PanelsAnimateInRealTimeWhileTheGameClockStands) {
  Start();
  Switch("Pause");
  ASSERT_EQ(Time::timeScale, 0.f);
  double gameTime = Time::time;
  Transform& overlay = Panel("NewVersion")->transform();

  ui->SetPanelVisible("NewVersion", true);
  Frames(clipFrames / 2);
  // Half-way through, the scale lies strictly between its ends, which shows that the clip advances
  // although the time scale is 0.
  EXPECT_GT(overlay.localScale.x, 0.6f);
  EXPECT_LT(overlay.localScale.x, 1.f);
  Settle();
  EXPECT_FLOAT_EQ(overlay.localScale.x, 1.f);
  EXPECT_FLOAT_EQ(overlay.localScale.y, 1.f);
  EXPECT_EQ(Time::time, gameTime);
}

TEST_F(PagesTest, IgnoredPanelsKeepTheirStateAcrossSwitches) {
  Start();
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "shown" : "hidden");
    ui->SetPanelVisible("NewVersion", up);
    Settle();
    // The first round goes from the level list to "Field" and the second from "Field" to "Pause",
    // so both rounds are real page changes.
    Switch(ui->GetCurrentPage() == "Field" ? "Pause" : "Field");
    EXPECT_EQ(Visible("NewVersion"), up);
  }
}

TEST_F(PagesTest, ButtonsThatOnlyNeedThePagesSwitchThem) {
  struct Case {
    const char* from;
    const char* panel;
    const char* button;
    const char* to;
  };
  const Case cases[] = {
      {"LevelSelectedPopup", "LevelSelectedPopup", "CloseButton", "LevelList"},
      {"NotEnoughLives", "NotEnoughLives", "CloseButton", "LevelList"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Switch(c.from);
    Tap(c.panel, c.button);
    Settle();
    EXPECT_EQ(ui->GetCurrentPage(), c.to);
  }
  // The store and the pause go back to whatever they were opened over; the pause may cover the
  // out-of-moves offer, which still waits for its answer.
  const std::pair<const char*, const char*> overlays[] = {{"Store", "CloseButton"}, {"Pause", "ResumeButton"}};
  for (const auto& [page, button] : overlays)
    for (const char* from : {"Field", "LevelSelectedPopup", "NoMoreMoves"}) {
      SCOPED_TRACE(std::string(page) + " over " + from);
      Switch(from);
      Switch(page);
      Tap(page, button);
      Settle();
      EXPECT_EQ(ui->GetCurrentPage(), from);
    }
}

TEST_F(PagesTest, PanelsOutsideTheCanvasAreFoundThroughTheModules) {
  GameObject* module = GameObject::Create("Module");
  GameObject* extra = GameObject::Create("Extra", &module->transform);
  CPanel* panel = extra->AddComponent<CPanel>();
  // The panel starts inactive, so the switch has to find and activate an object that is off.
  extra->SetActive(false);
  ui->UImodules.emplace_back(module);
  UIAssistant::Page page;
  page.name = "ExtraPage";
  page.panels.emplace_back(panel);
  ui->pages.push_back(page);
  // The module and the page are registered first, so that they are in place when the interface
  // starts.
  Start();

  Switch("ExtraPage");
  EXPECT_TRUE(extra->activeSelf());
  EXPECT_FALSE(Visible("LevelList"));
  Switch("LevelList");
  EXPECT_FALSE(extra->activeSelf());
}

TEST_F(PagesTest, HideAllHidesEveryPanelAndStopsTheClock) {
  Start();
  Switch("TargetIsReached");
  ui->HideAll();
  EXPECT_GT(CPanel::uiAnimation, 0);
  Settle();
  Frame();
  for (const char* name : {"Field", "TargetIsReached", "GameClock"}) EXPECT_FALSE(Visible(name)) << name;
  EXPECT_EQ(ui->GetCurrentPage(), "TargetIsReached");
  // This page normally runs the clock at 1, as the table of pages above shows, so the 0 comes from
  // hiding everything. The page name stays as it was.
  EXPECT_EQ(Time::timeScale, 0.f);
}
