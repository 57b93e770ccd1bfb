// The "Store" page played through the real pages: what it shows for the selected item, the packs it hides
// when the player cannot afford them, a purchase that updates the page at once, browsing by tabs, and the
// store button of the level list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boosters/BoosterButton.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ItemCounter.h"
#include "progress/QuorleStoreAssistant.h"
#include "progress/QuorleStorePurchaser.h"
#include "session/SessionFlowFixture.h"
#include "support/PageControls.h"

using namespace page_controls;

namespace {
// Each test calls Open first, then reaches the store through ShowStore or through a refused
// purchase. Controls are read by their path inside the page, while Stored reads the raw inventory
// string, so a test can tell the live profile from what has been written out.
class StorePageTest : public SessionFlowTest {
 protected:
  // The level list at rest with `seeds` seeds and nothing else bought.
  void Open(int seeds) {
    GameObject::Create("StoreAssistant")->AddComponent<QuorleStoreAssistant>();
    Launch({NewLevel(Limitation::Moves)});
    // Needs AudioAssistant::main, so it comes after Launch. The clip is 20 silent samples at 100
    // Hz, 0.2 s long: enough for a purchase to leave a "Buy" entry that can be counted.
    AudioAssistant::main->sounds.push_back({"Buy", {AudioClip::Create("Buy", std::vector<float>(20, 0.f), 1, 100)}});
    Profile().Item(ItemId::seed, seeds);
    // The balance was written straight into the profile, so the counters are made to read it again
    // before a test looks at them.
    ItemCounter::RefreshAll();
    // The selection is static and would carry over from an earlier test; cleared, it lets the
    // store choose its own first item.
    BoosterButton::boosterSelectedId.clear();
  }
  void ShowStore() {
    ASSERT_TRUE(Press("LevelList", "StoreButton"));
    // The page name alone is not enough: the animation count must also be back at zero, so that
    // controls are used on a page at rest.
    ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Store" && CPanel::uiAnimation == 0; }, 2));
  }
  static std::string TextOf(const char* path) { return Control("Store", path)->GetComponent<Text>()->text; }
  static std::string Stored() { return KeyValueStore::GetString(UserProfileUtils::inventoryKey); }
};
}  // namespace

TEST_F(StorePageTest, ShowsTheSelectedItemAndHidesOnlyThePacksThePlayerCannotAfford) {
  Open(300);
  // A pack on another page stays there to lead to the store, whatever it costs.
  GameObject* elsewhere = GameObject::Create("Offer", &GameObject::FindAny("LevelList")->transform);
  GameObject* button = GameObject::Create("Buy", &elsewhere->transform);
  auto* dear = elsewhere->AddComponent<QuorleStorePurchaser>(500, "spoon", 6);
  dear->purchaseButton = button->AddComponent<Button>();
  // The condition is never met, so this simply runs the scene for the whole 0.1 and gives the new
  // purchaser a chance to hide its button wrongly.
  RunUntil([] { return false; }, 0.1f);
  EXPECT_TRUE(button->activeSelf());

  ShowStore();
  EXPECT_EQ(BoosterButton::boosterSelectedId, "spoon");  // opened for browsing: the first item
  EXPECT_EQ(TextOf("Name"), "Spoon");
  EXPECT_EQ(TextOf("Description"), QuorleStoreAssistant::main->GetItemByID("spoon")->description);
  EXPECT_EQ(Control("Store", "Icon")->GetComponent<Image>()->sprite, "item_spoon");
  EXPECT_EQ(TextOf("Seeds/Count/Amount"), "300");
  EXPECT_EQ(TextOf("Pack1/Quantity"), "x1");
  EXPECT_EQ(TextOf("Pack1/BuyButton/Price/Amount"), "100");
  // With 300 seeds the packs at 100 and 270 keep their button, while the one at 500 shows Short
  // instead.
  EXPECT_TRUE(Shown("Store", "Pack1/BuyButton"));
  EXPECT_TRUE(Shown("Store", "Pack2/BuyButton"));   // 270
  EXPECT_FALSE(Shown("Store", "Pack3/BuyButton"));  // 500
  EXPECT_TRUE(Shown("Store", "Pack3/Short"));
  ItemCounter::RefreshAll();
  EXPECT_FALSE(button->activeSelf());  // on "Store" itself the same pack is hidden

  ASSERT_TRUE(Press("Store", "CloseButton"));
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "LevelList"; }, 2));
  // No refresh is asked for here: leaving the store must bring the button back by itself.
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(StorePageTest, APurchaseUpdatesEveryCountOnThePageAtOnceAndIsStoredOneFrameLater) {
  Open(300);
  ShowStore();
  EXPECT_FALSE(Shown("Store", "Tab_spoon/Badge/Owned/Count"));
  EXPECT_TRUE(Shown("Store", "Tab_spoon/Badge/None/Plus"));
  // The sound mark and the stored text are taken before the press, so the later checks see only
  // what this purchase caused.
  const size_t mark = SoundMark();
  const std::string before = Stored();

  ASSERT_TRUE(Press("Store", "Pack1/BuyButton"));
  // 300 - 100 = 200. No frame is stepped by the test between the press and these checks, so the
  // labels must follow the purchase directly.
  EXPECT_EQ(Profile().Item(ItemId::seed), 200);
  EXPECT_EQ(Profile().Item(ItemId::spoon), 1);
  EXPECT_EQ(TextOf("Seeds/Count/Amount"), "200");
  EXPECT_EQ(TextOf("Tab_spoon/Badge/Owned/Count/Number"), "1");
  EXPECT_TRUE(Shown("Store", "Tab_spoon/Badge/Owned/Count"));
  EXPECT_FALSE(Shown("Store", "Tab_spoon/Badge/None/Plus"));
  EXPECT_FALSE(Shown("Store", "Pack2/BuyButton"));  // 270 is out of reach now
  EXPECT_EQ(Count(SoundsSince(mark), "Buy"), 1);
  // The profile has already changed but the stored text has not; the write comes with the next
  // frame.
  EXPECT_EQ(Stored(), before);
  backend.StepFrames(1);
  EXPECT_NE(Stored().find("seed:200"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find("spoon:1"), std::string::npos) << Stored();
}

TEST_F(StorePageTest, TabsBrowseEveryItemAndItsPacks) {
  Open(300);
  ShowStore();
  ASSERT_TRUE(Press("Store", "Tab_finger"));
  EXPECT_EQ(TextOf("Name"), "Magic finger");
  EXPECT_EQ(Control("Store", "Icon")->GetComponent<Image>()->sprite, "item_finger");
  // The pack follows the chosen tab, so its item and price are read from the component instead of
  // being fixed here.
  auto* pack = Control("Store", "Pack1")->GetComponent<QuorleStorePurchaser>();
  EXPECT_EQ(pack->goodId, "finger");
  EXPECT_EQ(TextOf("Pack1/BuyButton/Price/Amount"), std::to_string(pack->seedsCount));
  ASSERT_TRUE(Press("Store", "Pack1/BuyButton"));
  EXPECT_EQ(Profile().Item(ItemId::finger), 1);
  EXPECT_EQ(Profile().Item(ItemId::spoon), 0);
  // Every item's single pack is within the first-launch grant.
  for (const QuorleStoreAssistant::ItemInfo& item : QuorleStoreAssistant::main->items) {
    ASSERT_TRUE(Press("Store", ("Tab_" + item.id).c_str())) << item.id;
    EXPECT_EQ(TextOf("Name"), item.name);
    EXPECT_LE(Control("Store", "Pack1")->GetComponent<QuorleStorePurchaser>()->seedsCount, ItemCounter::firstLaunchSeeds)
        << item.id;
  }
}

TEST_F(StorePageTest, APurchaseShortOfSeedsOpensTheStoreAndChangesNothing) {
  // One seed short of the price of 100, the closest balance that must still be refused.
  Open(99);
  const std::string before = Stored();
  const size_t mark = SoundMark();
  EXPECT_FALSE(QuorleStoreAssistant::Purchase(100, "spoon", 3));
  EXPECT_EQ(Profile().Item(ItemId::seed), 99);
  EXPECT_EQ(Profile().Item(ItemId::spoon), 0);
  ASSERT_TRUE(RunUntil([this] { return ui->currentPage == "Store" && CPanel::uiAnimation == 0; }, 2));
  EXPECT_EQ(Count(SoundsSince(mark), "Buy"), 0);
  // Again on the store itself: it stays.
  EXPECT_FALSE(QuorleStoreAssistant::Purchase(100, "spoon", 3));
  // Gives a page change or a delayed write set off by the second refusal time to show itself.
  backend.StepFrames(2);
  EXPECT_EQ(ui->currentPage, "Store");
  EXPECT_EQ(Profile().Item(ItemId::seed), 99);
  EXPECT_EQ(Stored().find("spoon"), std::string::npos);
  EXPECT_EQ(before.find("spoon"), std::string::npos);
}

TEST_F(StorePageTest, ThePageFitsBetweenTitleAndCloseInPortraitAndLandscape) {
  Open(300);
  ShowStore();
  // The screen size is static and is put back at the end. Checks in the loop must stay EXPECT,
  // since a failed ASSERT would return before that.
  const int savedWidth = Screen::width, savedHeight = Screen::height;
  auto rect = [](const char* path) {
    Vector3 c[4];
    Control("Store", path)->GetComponent<RectTransform>()->GetWorldCorners(c);
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
  };
  // Two rectangles are apart when one ends before the other begins on either axis; touching edges
  // count as apart.
  auto apart = [](const Rect& a, const Rect& b) {
    return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
  };
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{700, 700}, std::pair{1280, 720},
                               std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Screen::width = width;
    Screen::height = height;
    // Lets the layout take up the new size before anything is measured.
    backend.StepFrames(2);
    const Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
    const char* parts[] = {"Title", "Seeds", "Icon", "Name", "Description", "Pack1", "Pack3", "Tab_spoon", "Tab_time",
                           "EarnHint", "CloseButton"};
    std::vector<Rect> placed;
    for (const char* part : parts) {
      const Rect r = rect(part);
      EXPECT_TRUE(r.xMin() >= -0.01f && r.yMin() >= -0.01f && r.xMax() <= screen.xMax() + 0.01f &&
                  r.yMax() <= screen.yMax() + 0.01f)
          << part << " leaves the screen";
      placed.push_back(r);
    }
    // Each pair is compared once, 55 pairs for 11 parts. The names in the message rely on `placed`
    // keeping the order of `parts`.
    for (size_t i = 0; i < placed.size(); ++i)
      for (size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(placed[i], placed[j])) << parts[j] << " and " << parts[i] << " overlap";
  }
  Screen::width = savedWidth;
  Screen::height = savedHeight;
}
