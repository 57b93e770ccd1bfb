// The rating offer on visits of the map: never before level 10, about three visits in ten from there until
// it is answered, "Later" for the run only, "No, thanks" and "Rate it" for good; where links lead; and the
// waiting panel of a lost connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "board/Utils.h"
#include "engine/ui/Text.h"
#include "ui/ServiceAssistant.h"

namespace {

// Plays out visits to the map against an in-memory store and a link opener that only records. The
// rating fixture fixes the random seed, and a visit is a trip to "Loading" and back that reports
// whether the offer came up. Rebuilding the scene over the same store stands for a new run, which
// separates what is kept in memory from what is stored. The last test uses the plain map fixture
// to raise and clear the lost-connection overlay.
struct RecordingOpener : UrlOpener {
  void Open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class RatingOfferTest : public MapTest {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    Random::InitState(7);
    previousOpener = Application::urlOpener();
    Application::SetUrlOpener(&opener);
    Build();
  }
  // Kept apart from SetUp so that Restart can rebuild the scene without replacing the store or
  // reseeding the random numbers.
  void Build() {
    MapTest::SetUp();
    AddLevels(defaultLevels);
  }
  // The scene goes first, while the recording opener is still installed. The opener is a member of
  // the fixture, so the previous one must be back before the fixture is destroyed.
  void TearDown() override {
    MapTest::TearDown();
    Application::SetUrlOpener(previousOpener);
    Application::platform = savedPlatform;
  }
  // Leaves the map and comes back: one visit. True when the offer came.
  bool Visit() {
    // The detour makes the return a real page change, whether the last visit ended on the map or
    // on the offer.
    Switch("Loading");
    Switch("LevelList");
    Frames(3);
    Settle();
    return ui->GetCurrentPage() == "RateIt";
  }
  int Offers(int visits) {
    int offers = 0;
    for (int i = 0; i < visits; i++) offers += Visit() ? 1 : 0;
    return offers;
  }
  static ServiceAssistant& Service() { return *Scene::FindObjectsOfType<ServiceAssistant>().front(); }
  // A new run: the scene built again over the same store.
  void Restart() {
    Scene::Teardown();
    Build();
  }

  RecordingOpener opener;
  UrlOpener* previousOpener = nullptr;
  RuntimePlatform savedPlatform = Application::platform;
};

TEST_F(RatingOfferTest, NeverBeforeLevelTenAndAboutThreeVisitsInTenFromThere) {
  profile->current_level = 9;
  Start();
  // At three in ten, 60 visits without an offer would have a chance of about 0.7^60, or 5 in ten
  // billion.
  EXPECT_EQ(Offers(60), 0);
  profile->current_level = 10;
  int offers = 0;
  const int visits = 200;
  for (int i = 0; i < visits; i++)
    if (Visit()) {
      ++offers;
      Service().rate_it_showed = false;  // unanswered: it may come again
    }
  // With 200 visits the count must lie strictly between 40 and 80, around an expected 60.
  EXPECT_GT(offers, visits * 2 / 10);
  EXPECT_LT(offers, visits * 4 / 10);
}

TEST_F(RatingOfferTest, LaterHoldsForTheRunOnlyAndTheOtherAnswersForGood) {
  struct Case {
    const char* button;
    bool asksAgainNextRun;
  };
  for (const Case c : {Case{"LaterButton", true}, Case{"NoThanksButton", false}, Case{"RateItButton", false}}) {
    SCOPED_TRACE(c.button);
    // Clears the stored answer of the previous button, which would otherwise silence the offer for
    // this one.
    KeyValueStore::DeleteAll();
    Restart();
    profile->current_level = 12;
    Start();
    int visits = 0;
    // Stops at the first visit that brings the offer. The limit keeps the loop from running
    // forever, and the assertion below reports that case.
    while (!Visit() && visits++ < 100) {
    }
    ASSERT_EQ(ui->GetCurrentPage(), "RateIt");
    Tap("RateIt", c.button);
    Settle();
    EXPECT_FALSE(Visible("RateIt"));
    EXPECT_EQ(Offers(40), 0) << "asked again in the same run";
    EXPECT_EQ(KeyValueStore::GetInt(ServiceAssistant::ratedKey), c.asksAgainNextRun ? 0 : 1);

    Restart();
    // The scene was rebuilt, so the level has to be set on the new profile too.
    profile->current_level = 12;
    Start();
    EXPECT_EQ(Offers(40) > 0, c.asksAgainNextRun);
  }
  EXPECT_TRUE(opener.opened.empty()) << "on the desktop the rating opens nothing";
}

TEST_F(RatingOfferTest, LinksAreConfigurationAndAnEmptyOneIsNotOpened) {
  Start();
  ServiceAssistant& service = Service();
  EXPECT_EQ(service.GetAppLink(RuntimePlatform::IPhonePlayer), "https://apps.apple.com/app/id1");
  EXPECT_EQ(service.GetAppLink(RuntimePlatform::Android), service.AppStoreLink());
  EXPECT_EQ(service.GetAppLink(RuntimePlatform::LinuxPlayer), service.socialPageLink);
  Application::platform = RuntimePlatform::LinuxPlayer;
  service.DownloadUpdate();
  EXPECT_TRUE(opener.opened.empty());
  service.socialPageLink = "https://example.org/chipfall";
  service.DownloadUpdate();
  // Comparing the whole list also shows that the earlier call added nothing.
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/chipfall"});
  Application::platform = RuntimePlatform::IPhonePlayer;
  service.RateIt();
  EXPECT_EQ(opener.opened.back(), service.AppStoreLink());
}

}  // namespace

namespace {
using DisconnectionTest = MapTest;

TEST_F(DisconnectionTest, ALostConnectionShowsTheLoadingPanelWithItsWaitingTextUntilItIsBack) {
  Start();
  ProfileAssistant& profiles = *ProfileAssistant::main;
  profiles.OnDisconnectionStarted();
  Settle();
  Frames(40);  // labels read their keys on their own refresh
  EXPECT_TRUE(Visible("Loading"));
  EXPECT_EQ(ui->GetCurrentPage(), "LevelList") << "an overlay, not a page change";
  EXPECT_EQ(Child(Panel("Loading")->gameObject(), "WaitingStatus")->GetComponent<Text>()->text, "Disconnection...");
  profiles.OnDisconnectionFinished();
  Settle();
  EXPECT_FALSE(Visible("Loading"));
  // The status text must be cleared along with the panel, or it would outlast the lost connection.
  EXPECT_TRUE(Utils::waitingStatus.empty());
}
}  // namespace
