// The template registry, the board's own templates as the rules rely on them, and the special-piece data.
#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "content/BoardTemplates.h"
#include "content/PowerUpRules.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"
#include "pieces/SugarChip.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"
#include "support/LogCapture.h"

namespace {

// Remembers the template name each clone is told.
class PropsProbe : public Component {
 public:
  std::vector<std::string> keys;
  void Awake() override { OnMessage("SetPropsKey", &PropsProbe::SetPropsKey); }
  // The cast needs the message to carry exactly a std::string; a const char* inside the any would
  // throw.
  void SetPropsKey(const std::any& key) { keys.push_back(std::any_cast<std::string>(key)); }
};

// Serves as the factory passed to Register. It has no Slot, which the typed lookup test relies on.
GameObject* Probe() {
  GameObject* go = GameObject::Create("Probe");
  go->AddComponent<PropsProbe>();
  return go;
}

class ContentAssistantTest : public ::testing::Test {
 protected:
  void SetUp() override { content = GameObject::Create("Content")->AddComponent<ContentAssistant>(); }
  void TearDown() override { Scene::Teardown(); }
  ContentAssistant* content = nullptr;
};

// Each request must give a new object that has been told its key exactly once, hence the
// comparison with a one-element list. zObj then points to the latest clone.
TEST_F(ContentAssistantTest, ACloneIsToldItsTemplateNameAndBecomesTheLastObject) {
  content->Register("Probe", &Probe);
  GameObject* a = content->GetItem("Probe");
  GameObject* b = content->GetItem("Probe", Vector3(1, 2, 0), 45);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetComponent<PropsProbe>()->keys, std::vector<std::string>{"Probe"});
  EXPECT_EQ(b->GetComponent<PropsProbe>()->keys, std::vector<std::string>{"Probe"});
  EXPECT_EQ(content->zObj.Get(), b);
  EXPECT_EQ(b->transform.position(), Vector3(1, 2, 0));
  EXPECT_FLOAT_EQ(b->transform.rotation(), 45);
  EXPECT_EQ(content->GetItem<PropsProbe>("Probe", Vector3(0, 1, 0))->transform().position(), Vector3(0, 1, 0));
  // The typed form looks for the component on the clone and gives null when the template lacks it.
  EXPECT_EQ(content->GetItem<Slot>("Probe"), nullptr);
}

TEST_F(ContentAssistantTest, AnUnknownNameIsReportedAndGivesNothing) {
  content->Register("Probe", &Probe);
  GameObject* last = content->GetItem("Probe");
  // Taken after the good request, so an object left behind by either failed lookup would show as a
  // higher count.
  size_t objects = Scene::ObjectCount();
  LogCapture log;
  EXPECT_EQ(content->GetItem("Nothing"), nullptr);
  EXPECT_EQ(content->GetItem<PropsProbe>("Nothing", Vector3(1, 1, 0)), nullptr);
  auto lines = log.Take();
  // One line for each failed request, from the plain form and from the typed one. The size is
  // asserted first because lines[0] is read next.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_PRED2(Contains, lines[0], "\"Nothing\"");
  EXPECT_EQ(content->zObj.Get(), last);
  EXPECT_EQ(Scene::ObjectCount(), objects);
}

TEST_F(ContentAssistantTest, ASecondTemplateOfOneNameIsReportedAndTheFirstStays) {
  content->Register("Probe", &Probe, "Tests");
  LogCapture log;
  // The second factory names its object "Other", so the name of the next clone tells which of the
  // two was kept.
  EXPECT_FALSE(content->Register("Probe", [] { return GameObject::Create("Other"); }));
  EXPECT_EQ(log.Take().size(), 1u);
  EXPECT_EQ(content->GetItem("Probe")->name(), "Probe");
  EXPECT_EQ(content->cItems.size(), 1u);
  EXPECT_EQ(content->cItems[0].category, "Tests");
}

TEST(ContentAssistantCreation, BuildsItsDictionaryFromTheAuthoredListAndMakesTheStack) {
  LogCapture log;
  std::vector<ContentAssistantItem> items = {{"Probe", &Probe, "A"}, {"Probe", &Probe, "B"}, {"Other", &Probe, ""}};
  auto* content = GameObject::Create("Content")->AddComponent<ContentAssistant>(items);
  EXPECT_EQ(ContentAssistant::main, content);
  // Three authored entries share two names. The repeated "Probe" is reported once and leaves the
  // dictionary at 2.
  EXPECT_EQ(content->content.size(), 2u);
  EXPECT_EQ(log.Take().size(), 1u);
  ASSERT_NE(content->stack, nullptr);
  EXPECT_EQ(content->stack->gameObject()->name(), "Stack");
  EXPECT_EQ(content->stack->parent(), &content->transform());
  // There is no fixture here, so the test clears the scene itself; that must also reset the static
  // main pointer.
  Scene::Teardown();
  EXPECT_EQ(ContentAssistant::main, nullptr);
}

// The authored values the rules rely on: colour ids, kind components and type strings, the clips the
// destroy routines and the hint wait on.
TEST(BoardTemplates, PiecesCarryWhatTheRulesReadFromThem) {
  auto scene = std::make_unique<BoardScene>();
  for (int id = 0; id < 6; id++) {
    // Ties the order of chipTypes to the authored ids: entry 0 is Red, so "SimpleChipRed" must
    // carry id 0. Code that builds a name from an id depends on this match.
    const std::string key = "SimpleChip" + Chip::chipTypes[static_cast<size_t>(id)];
    SCOPED_TRACE(key);
    GameObject* go = scene->content->GetItem(key);
    ASSERT_NE(go, nullptr);
    Chip* chip = go->GetComponent<Chip>();
    EXPECT_EQ(chip->id, id);
    EXPECT_EQ(chip->powerId, 0);
    EXPECT_EQ(chip->chipType, "SimpleChip");
    EXPECT_NE(go->GetComponent<SimpleChip>(), nullptr);
    auto* anim = go->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_GT(anim->GetLength("Minimizing"), 0);
    // A looping clip has no end, so a routine waiting for it to finish would hang.
    EXPECT_EQ(anim->GetClip("Minimizing")->wrapMode, WrapMode::Once);
    EXPECT_GT(anim->GetLength("Flashing"), 0);
  }
  Chip* stone = scene->content->GetItem<Chip>("Stone");
  Chip* sugar = scene->content->GetItem<Chip>("Sugar");
  ASSERT_NE(stone, nullptr);
  ASSERT_NE(sugar, nullptr);
  // A negative id keeps stones and sugar out of colour matches, since IsMatcheble refuses it.
  EXPECT_LT(stone->id, 0);
  EXPECT_LT(sugar->id, 0);
  // The type string and the kind component are separate: a stone reads "SimpleChip" although its
  // component is StoneChip.
  EXPECT_EQ(stone->chipType, "SimpleChip");
  EXPECT_NE(stone->GetComponent<StoneChip>(), nullptr);
  EXPECT_EQ(sugar->chipType, "SugarChip");
  // DestroyChip leaves a chip with this flag off alone, so sugar survives hits that would break a
  // stone.
  EXPECT_FALSE(sugar->destroyable);
  EXPECT_TRUE(stone->destroyable);
  GameObject* slot = scene->content->GetItem("SlotEmpty");
  ASSERT_NE(slot->GetComponent<Slot>(), nullptr);
  EXPECT_EQ(slot->GetComponent<Slot>()->slotForChip, slot->GetComponent<SlotForChip>());
  // An open slot is the starting state; with gravity off it would take no chips.
  EXPECT_TRUE(slot->GetComponent<Slot>()->gravity);
  for (const char* key : {"Wall", "SugarDrop"}) EXPECT_NE(scene->content->GetItem(key), nullptr) << key;
  // The BoardScene is released first, then the objects left in the scene.
  scene.reset();
  Scene::Teardown();
}

TEST(BoardTemplates, TheStoneCrumbleRemovesItself) {
  auto scene = std::make_unique<BoardScene>();
  Ref<GameObject> crumble = scene->content->GetItem("StoneCrush", Vector3(1, 1, 0));
  ASSERT_TRUE(crumble);
  BoardScene::Frames(2);
  // Still there after two frames, so the wait below sees it remove itself rather than finding it
  // gone from the start.
  EXPECT_TRUE(crumble);
  EXPECT_TRUE(BoardScene::StepUntil([&] { return !crumble; }, 120));
  scene.reset();
  Scene::Teardown();
}

TEST(PowerUpRules, EveryRuleNamesAKindAndTheKindsOthersAskForExist) {
  auto* session = GameObject::Create("Session")->AddComponent<SessionAssistant>();
  FillPowerUpRules(*session);
  std::set<std::string> names;
  std::set<int> codes;
  for (const auto& kind : session->powerups) {
    // insert gives false in second for a duplicate, so the sets check that names and editor codes
    // are unique while collecting them for the lookups below.
    EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
    EXPECT_TRUE(codes.insert(kind.levelEditorID).second) << kind.name;
    EXPECT_GE(kind.levelEditorID, 1) << kind.name;
    EXPECT_FALSE(kind.contentName.empty()) << kind.name;
  }
  for (const char* needed : {"SimpleBomb", "CrossBomb", "ColorBomb", "RainbowHeart", "Ladybird"})
    EXPECT_TRUE(names.count(needed)) << needed;
  // Without this an empty list would pass the loop unchecked.
  ASSERT_FALSE(session->combinations.empty());
  for (size_t i = 0; i < session->combinations.size(); i++) {
    EXPECT_TRUE(names.count(session->combinations[i].powerup)) << session->combinations[i].powerup;
    // Given in the order the session would have sorted them into.
    if (i > 0) {
      // Equal priorities are allowed. The check on i matters because i - 1 on an unsigned 0 would
      // wrap around.
      EXPECT_LE(session->combinations[i - 1].priority, session->combinations[i].priority);
    }
  }
  Scene::Teardown();
}

}  // namespace
