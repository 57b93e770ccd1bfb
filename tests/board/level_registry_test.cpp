// The level registry: numbering by sibling order, duplicates, choosing a level and the page that follows,
// and the reset between scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progress/ProfileAssistant.h"
#include "support/LogCapture.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {

class LevelRegistry : public ::testing::Test {
 protected:
  void TearDown() override {
    // One test leaves this at 1, and LoadLevel does nothing while it is set, so later tests would
    // fail if it stayed.
    CPanel::uiAnimation = 0;
    Scene::Teardown();
  }

  // Level objects under one parent, in order; returns their descriptions.
  static std::vector<std::shared_ptr<LevelProfile>> AddLevels(const std::string& parent, int count) {
    GameObject* folder = GameObject::Create(parent);
    std::vector<std::shared_ptr<LevelProfile>> profiles;
    for (int i = 0; i < count; i++) {
      auto profile = std::make_shared<LevelProfile>();
      profile->moveCount = 10 + i;
      // The parent is given at creation because a level takes its number from its place among its
      // siblings. Registration happens at once: the tests read Level::all without stepping a frame
      // first.
      GameObject::Create("Level", &folder->transform)->AddComponent<Level>(profile);
      profiles.push_back(profile);
    }
    return profiles;
  }

  // An interface with just the two pages LoadLevel chooses between, and a player with `lives`.
  static UIAssistant* Interface(int lives) {
    auto* ui = GameObject::Create("UI")->AddComponent<UIAssistant>();
    for (const char* name : {"NotEnoughLives", "LevelSelectedPopup", "LevelList"}) {
      UIAssistant::Page page;
      page.name = name;
      ui->pages.push_back(page);
    }
    // The starting page is neither of the two that LoadLevel picks from, so any switch is visible.
    ui->currentPage = "LevelList";
    auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
    profiles->SetEnabled(false);  // keeps it from loading the stored profile over this one
    profiles->local_profile = std::make_shared<UserProfile>();
    profiles->local_profile->Item(ItemId::live, lives);
    return ui;
  }
};

TEST_F(LevelRegistry, LevelsAreNumberedBySiblingOrderAndTheirObjectsGo) {
  auto profiles = AddLevels("Levels", 3);
  ASSERT_EQ(Level::all.size(), 3u);
  for (int number = 1; number <= 3; number++) {
    // Level numbers start at 1 and the returned descriptions at 0, so level 1 is profiles[0].
    EXPECT_EQ(Level::all[number], profiles[static_cast<size_t>(number - 1)]);
    EXPECT_EQ(Level::all[number]->level, number);
  }
  // One frame is enough for the Level objects to disappear. The registry holds the descriptions,
  // not the objects, so its size stays 3.
  Scene::Step(1.f / 60);
  EXPECT_EQ(GameObject::Find("Level"), nullptr);
  EXPECT_EQ(Level::all.size(), 3u);
}

// Sibling order starts again under each parent, so the only level in the second folder is number 1
// as well. The first one registered keeps the number and the refusal logs one line.
TEST_F(LevelRegistry, ASecondLevelOfOneNumberIsRejected) {
  auto first = AddLevels("Levels", 1);
  LogCapture log;
  AddLevels("MoreLevels", 1);
  EXPECT_EQ(log.Take().size(), 1u);
  ASSERT_EQ(Level::all.size(), 1u);
  EXPECT_EQ(Level::all[1], first[0]);
}

TEST_F(LevelRegistry, LoadLevelMakesTheLevelCurrentAndOffersItWhileLivesLast) {
  for (int lives : {1, 0}) {
    SCOPED_TRACE("lives " + std::to_string(lives));
    auto profiles = AddLevels("Levels", 2);
    UIAssistant* ui = Interface(lives);
    Level::LoadLevel(2);
    EXPECT_EQ(LevelProfile::main, profiles[1]);
    EXPECT_EQ(ui->currentPage, lives > 0 ? "LevelSelectedPopup" : "NotEnoughLives");
    // Without this the second pass would find numbers 1 and 2 taken, its levels would be rejected,
    // and LevelProfile::main would be a description from the first pass.
    Scene::Teardown();
  }
}

TEST_F(LevelRegistry, LoadLevelIgnoresUnknownLevelsAndAnimatingPanels) {
  auto profiles = AddLevels("Levels", 2);
  UIAssistant* ui = Interface(5);
  Level::LoadLevel(1);
  // The valid load above has changed the page. Putting it back lets the last check show that
  // neither ignored call switched it again.
  ui->currentPage = "LevelList";
  Level::LoadLevel(3);
  EXPECT_EQ(LevelProfile::main, profiles[0]);
  CPanel::uiAnimation = 1;
  // Level 2 exists, so only the running panel animation can be the reason for ignoring it.
  Level::LoadLevel(2);
  EXPECT_EQ(LevelProfile::main, profiles[0]);
  EXPECT_EQ(ui->currentPage, "LevelList");
}

TEST_F(LevelRegistry, ASceneResetForgetsTheLevels) {
  AddLevels("Levels", 2);
  Level::LoadLevel(1);
  // Without a current level before the reset, finding none afterwards would prove nothing.
  ASSERT_NE(LevelProfile::main, nullptr);
  Scene::Teardown();
  EXPECT_TRUE(Level::all.empty());
  EXPECT_EQ(LevelProfile::main, nullptr);
}

}  // namespace
