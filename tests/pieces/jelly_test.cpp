// Jelly: layers and their looks, every hit counting, the jelly level's goal holding only once the last
// jelly is gone, and the jelly value of a slot with and without the development-mode map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/app/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/BlockerFixture.h"
#include "pieces/Jelly.h"

namespace {

class JellyTest : public BlockerFixture {
 protected:
  void TearDown() override {
    Application::platform = platform;
    BlockerFixture::TearDown();
  }
  static Jelly* JellyAt(int x, int y) { return Slot::GetSlot(x, y)->GetJelly(); }
  static std::string SpriteOf(const Jelly* jelly) { return jelly->GetComponent<SpriteRenderer>()->sprite; }

  RuntimePlatform platform = Application::platform;
};

TEST_F(JellyTest, EachTemplateComesWithItsLayersAndShowsThem) {
  Board({"RG"}, {"12"});
  BoardScene::Frames(1);
  ASSERT_NE(JellyAt(0, 0), nullptr);
  ASSERT_NE(JellyAt(1, 0), nullptr);
  EXPECT_EQ(JellyAt(0, 0)->gameObject(), GameObject::Find("Jelly_0x0"));
  EXPECT_EQ(JellyAt(0, 0)->level, 1);
  EXPECT_EQ(JellyAt(1, 0)->level, 2);
  EXPECT_EQ(SpriteOf(JellyAt(0, 0)), "jelly_1");
  EXPECT_EQ(SpriteOf(JellyAt(1, 0)), "jelly_2");
  // The chip stays in its slot, and chips still pass through it.
  EXPECT_NE(BoardScene::ChipAt(1, 0), nullptr);
  EXPECT_TRUE(Slot::GetSlot(1, 0)->gravity);
}

TEST_F(JellyTest, TwoHitsInOneEventRemoveTwoLayers) {
  Board({"RRRG"}, {".2.."});
  BoardScene::Frames(1);
  Jelly* jelly = JellyAt(1, 0);
  Ref<GameObject> object = jelly->gameObject();
  Heard();
  // A matched chip on it, and in the same event a bomb whose area covers it.
  std::vector<SessionAssistant::Solution> found = session->FindSolutions();
  session->MatchSolutions(found);
  EXPECT_EQ(jelly->level, 1);
  EXPECT_EQ(SpriteOf(jelly), "jelly_1");
  EXPECT_TRUE(Heard(Heard(), "JellyrHit"));
  scene->field->JellyCrush(1, 0);
  EXPECT_TRUE(jelly->destroying);
  EXPECT_TRUE(Heard(Heard(), "JellyCrush"));
  EXPECT_NE(GameObject::Find("JellySplash"), nullptr);
  // A later hit while it goes finds nothing left to take.
  BoardScene::Frames(5);
  ASSERT_TRUE(object);
  scene->field->JellyCrush(1, 0);
  EXPECT_EQ(Heard().size(), 0u);
  int splashes = 0;
  for (auto* ps : Scene::FindObjectsOfType<ParticleSystem>()) splashes += ps->gameObject()->name() == "JellySplash";
  EXPECT_EQ(splashes, 1);
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !object; }, 120));
  EXPECT_EQ(JellyAt(1, 0), nullptr);
  EXPECT_EQ(scene->field->GetJelly(1, 0), nullptr);
  EXPECT_EQ(GameObject::Find("Jelly_1x0"), nullptr);
  ASSERT_TRUE(SettleBoard());
  ExpectCountersAtRest();
}

TEST_F(JellyTest, AJellyLevelIsWonOnlyOnceTheLastJellyIsGone) {
  // A board with a move, so no shuffle gives the level up meanwhile.
  Board({"RRGR", "GBYB"}, {"1...", ".1.."});
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  level->firstStarScore = 0;
  level->moveCount = 5;
  session->Reset();
  session->EventCounter();
  Jelly::need_to_update_potentials = false;
  session->StartSession(level->target, level->limitation);
  EXPECT_EQ(session->jellyCountTotal, 2);
  EXPECT_TRUE(Jelly::need_to_update_potentials);

  scene->field->JellyCrush(0, 1);
  ASSERT_TRUE(BoardScene::StepUntil([] { return GameObject::Find("Jelly_0x1") == nullptr; }, 120));
  BoardScene::Frames(60);
  EXPECT_FALSE(session->reachedTheTarget);
  EXPECT_EQ(SessionAssistant::JellyCount(), 1);

  // The last one breaks slowly: the goal is checked several times while it is still on the board.
  Jelly* last = JellyAt(1, 0);
  Ref<GameObject> lastObject = last->gameObject();
  scene->field->JellyCrush(1, 0);
  ASSERT_TRUE(last->destroying);
  last->GetComponent<Animation>()->GetState("BlockDestroy")->speed = 0.1f;
  for (int frame = 0; frame < 120; frame++) {
    ASSERT_TRUE(lastObject);
    EXPECT_FALSE(session->reachedTheTarget);
    BoardScene::Frames(1);
  }
  EXPECT_EQ(SessionAssistant::JellyCount(), 1);
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !lastObject; }, 600));
  EXPECT_EQ(SessionAssistant::JellyCount(), 0);
  EXPECT_TRUE(BoardScene::StepUntil([&] { return session->reachedTheTarget; }, 30));
}

TEST_F(JellyTest, OutsideDevelopmentModeASlotIsWorthAHundredWithJellyAndNothingWithout) {
  Application::platform = RuntimePlatform::LinuxPlayer;
  Board({"......"}, {"1....."});
  for (int x = 0; x < 6; x++) EXPECT_EQ(Jelly::GetPotention(Slot::GetSlot(x, 0)), x == 0 ? 100 : 0) << x;
  EXPECT_EQ(Jelly::GetPotention(nullptr), 0);
  // The map is not kept outside development mode, so its flag stays raised.
  Jelly::need_to_update_potentials = true;
  BoardScene::Frames(30);
  EXPECT_TRUE(Jelly::jelly_potentials.empty());
}

TEST_F(JellyTest, InDevelopmentModeTheValueFallsWithTheDistanceToTheNearestJelly) {
  Application::platform = RuntimePlatform::LinuxEditor;
  // One scene unit between slots, so distances in cells are distances in units.
  scene->field->slotoffset = 1;
  Board({"............", "............"}, {"1...........", "...........1"});
  struct Case {
    int x, y, value;
  };
  const std::vector<Case> cases = {
      {0, 1, 1000},  // under a jelly
      {3, 1, 6},     // three units from it
      {1, 0, 7},     // one across and one down
      {5, 1, 4},     // the nearer jelly counts
      {6, 0, 4},
      {11, 0, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(Jelly::GetPotention(Slot::GetSlot(c.x, c.y)), c.value) << c.x << "," << c.y;

  // A jelly that is going no longer pulls; the map follows once the board has been idle a moment.
  scene->field->JellyCrush(11, 0);
  EXPECT_TRUE(Jelly::need_to_update_potentials);
  EXPECT_EQ(Jelly::GetPotention(Slot::GetSlot(11, 0)), 1000);
  ASSERT_TRUE(BoardScene::StepUntil([] { return !Jelly::need_to_update_potentials; }, 60));
  EXPECT_EQ(Jelly::GetPotention(Slot::GetSlot(11, 0)), 0);
  EXPECT_EQ(Jelly::GetPotention(Slot::GetSlot(3, 1)), 6);
}

}  // namespace
