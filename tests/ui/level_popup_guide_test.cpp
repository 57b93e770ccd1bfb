// The level popup's guide: the goal's picture beside its sentence, and the level's tip with a picture of
// what the level brings in, shown only for a level that has a tip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/LevelProfile.h"
#include "content/LevelPopupGuide.h"
#include "content/SpriteNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "PagesFixture.h"

// Opens the level popup on hand-made levels and reads its tip, plate and pictures, then asks
// TipPictureOf directly which picture wins when a level has several features. The popup takes its
// level from LevelProfile::main, so that is set before the page is shown.
class LevelPopupGuideTest : public PagesTest {
 protected:
  // LevelProfile::main is static and would carry this test's level into the next one.
  void TearDown() override {
    LevelProfile::main = nullptr;
    PagesTest::TearDown();
  }
  GameObject* Popup() { return Panel("LevelSelectedPopup")->gameObject(); }
};

TEST_F(LevelPopupGuideTest, ALevelWithATipShowsItWithItsPictureAndOneWithoutShowsNone) {
  Start();
  auto level = std::make_shared<LevelProfile>();
  level->target = FieldTarget::Block;
  level->tip = "Match beside the chocolate to break it.";
  // Block level 1 is the first picture, block[0]: levels count from 1, the array from 0.
  level->SetBlock(2, 2, 1);
  LevelProfile::main = level;
  Switch("LevelSelectedPopup");
  GameObject* tip = Child(Popup(), "Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(Child(tip, "Plate")->activeInHierarchy());
  EXPECT_EQ(Child(tip, "Text")->GetComponent<Text>()->text, level->tip);
  EXPECT_EQ(Child(tip, "Picture")->GetComponent<Image>()->sprite, SpriteNames::block[0]);
  EXPECT_EQ(Child(Popup(), "GoalPicture")->GetComponent<Image>()->sprite, SpriteNames::block[0])
      << "the goal sentence says chocolate blocks: the picture is the chocolate block";

  // The page is left and shown again because the tip is read on opening. The tip pointer stays
  // valid, as closing the popup does not destroy it.
  Switch("LevelList");
  level->tip.clear();
  Switch("LevelSelectedPopup");
  EXPECT_FALSE(Child(tip, "Plate")->activeInHierarchy());
}

// The first match in a fixed order wins: teleports beat jelly, and weed (block 4) beats an
// ordinary block. A level with none of the features gets the hand.
TEST_F(LevelPopupGuideTest, TheTipPictureIsTheRarestThingTheLevelHas) {
  struct Case {
    const char* name;
    void (*make)(LevelProfile&);
    std::string picture;
  };
  const Case cases[] = {
      {"teleports over jelly", [](LevelProfile& l) { l.SetTeleport(1, 1, 20); l.SetJelly(0, 0, 1); }, SpriteNames::teleportEntry},
      {"sideways gravity", [](LevelProfile& l) { l.SetGravity(3, 3, 1); }, SpriteNames::gravityArrow},
      {"weed over blocks", [](LevelProfile& l) { l.SetBlock(0, 0, 4); l.SetBlock(1, 0, 2); }, SpriteNames::weed},
      {"a branch", [](LevelProfile& l) { l.SetBlock(0, 0, 5); }, SpriteNames::branch},
      {"stones from the generators", [](LevelProfile& l) { l.buttonPortion = 0.1f; }, SpriteNames::stone},
      {"jelly", [](LevelProfile& l) { l.SetJelly(4, 4, 2); }, SpriteNames::jelly[0]},
      {"a time limit", [](LevelProfile& l) { l.limitation = Limitation::Time; }, SpriteNames::iconTime},
      {"nothing special", [](LevelProfile&) {}, SpriteNames::hand},
  };
  for (const Case& c : cases) {
    // A new profile for each case, so no feature carries over.
    LevelProfile level;
    c.make(level);
    EXPECT_EQ(TipPictureOf(level), c.picture) << c.name;
  }
}
