// Plain chips, stones and sugar drops: their share of the matching count, how each is destroyed, the
// colour-collection count, stones broken beside a match, and when a sugar drop is collected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/SlotForChip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"
#include "pieces/SugarChip.h"
#include "support/BoardScene.h"

namespace {

// Runs plain chips, stones and sugar drops on small boards that start empty, so a test knows each
// piece in play. Pieces come from the field's factories, are brought to rest, and are then
// destroyed or collected over stepped frames. The session's counters (matching, gravity, animate,
// target counts) are what the pieces share and what most checks read.
class PlainChips : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes any random choice repeat from run to run.
    Random::InitState(3);
    scene = std::make_unique<BoardScene>();
  }
  void TearDown() override {
    // The board scene is released while the engine scene beneath it still exists; the teardown
    // comes after.
    scene.reset();
    Scene::Teardown();
  }

  // An empty w x h board with the session playing; `exits` are sugar-drop exits on a sugar-drop level.
  void BuildEmpty(int w, int h, const std::vector<std::pair<int, int>>& exits = {}) {
    auto level = BoardScene::NewLevel(w, h);
    // Clears the chip layer, so the board holds only what a test adds.
    level->chip->fill(-1);
    if (!exits.empty()) level->target = FieldTarget::SugarDrop;
    // Exits are given in board coordinates, while the level stores rows its own way, hence the
    // conversion of y.
    for (auto [x, y] : exits) level->SetSugarDrop(x, BoardScene::AuthoringRow(*level, y), true);
    ASSERT_GE(scene->Build(level), 0);
    // Sugar drops are not collected while this is false, so the sugar tests depend on it.
    scene->session->isPlaying = true;
  }

  // Hands back the chip it was given, so a factory call can be wrapped in it directly.
  Chip* Resting(Chip* chip) {
    BoardScene::Settle(chip);
    return chip;
  }

  std::unique_ptr<BoardScene> scene;
};

TEST_F(PlainChips, MatchingCountsEachPieceOnce) {
  BuildEmpty(1, 1);
  auto* piece = scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0), 0)->GetComponent<SimpleChip>();
  // Clearing a piece that was never counted must not take the count to -1.
  piece->SetMatching(false);
  EXPECT_EQ(scene->session->matching, 0);
  piece->SetMatching(true);
  piece->SetMatching(true);
  EXPECT_EQ(scene->session->matching, 1);
  piece->SetMatching(false);
  piece->SetMatching(false);
  EXPECT_EQ(scene->session->matching, 0);
}

TEST_F(PlainChips, APieceCountedBeforeASessionResetTakesNothingOffTheFreshCount) {
  BuildEmpty(1, 1);
  auto* piece = scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0), 0)->GetComponent<SimpleChip>();
  piece->SetMatching(true);
  // The reset starts a new count while the piece still regards itself as counted. If its removal
  // gave that share back, the new count would end at -1.
  scene->session->Reset();
  GameObject::Destroy(piece->gameObject());
  BoardScene::Frames(1);
  EXPECT_EQ(scene->session->matching, 0);
}

enum class Kind { Plain, Stone, Sugar };

TEST_F(PlainChips, EveryDestroyRoutineLeavesTheCountersAtZero) {
  // Six passes on one fixture: each kind runs to its end undisturbed, then again with the board
  // removed halfway. A counter left raised would keep the board from ever counting as at rest.
  for (Kind kind : {Kind::Plain, Kind::Stone, Kind::Sugar})
    for (bool cutShort : {false, true}) {
      SCOPED_TRACE(std::string(kind == Kind::Plain ? "plain" : kind == Kind::Stone ? "stone" : "sugar") +
                   (cutShort ? ", board removed meanwhile" : ""));
      // The exit is laid for all three kinds, but only the sugar drop reacts to it.
      BuildEmpty(1, 1, {{0, 0}});
      Chip* chip = kind == Kind::Plain   ? scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0), 1)
                   : kind == Kind::Stone ? scene->field->GetNewStone(0, 0, Vector3(0, 0, 0))
                                         : scene->field->GetSugarChip(0, 0, Vector3(0, 0, 0));
      ASSERT_NE(chip, nullptr);
      Resting(chip);
      // The chip pointer is no use once the piece is gone, so its end is watched through this Ref.
      Ref<GameObject> piece = chip->gameObject();
      // A sugar drop on its exit goes by itself once the board is at rest.
      if (kind == Kind::Sugar)
        BoardScene::Frames(1);
      else
        chip->DestroyChip();
      ASSERT_TRUE(chip->destroying);
      EXPECT_EQ(scene->session->matching, 1);
      if (cutShort) {
        // The field goes while the destroy routine is still under way; the routine's share of the
        // counters has to come back all the same.
        scene->field->RemoveField();
        BoardScene::Frames(1);
      }
      ASSERT_TRUE(BoardScene::StepUntil([&] { return !piece; }, 600));
      EXPECT_EQ(scene->session->matching, 0);
      EXPECT_EQ(scene->session->gravity, 0);
      EXPECT_EQ(SugarChip::live_count, 0);
    }
}

// One situation at the moment of destruction and whether the chip should fly. A flight takes both
// a count above zero and an icon in the scene.
struct CollectionCase {
  const char* name;
  int count;   // the colour's count when the chip is destroyed
  bool icon;   // the target bar shows the colour's icon
  bool flies;
};

TEST_F(PlainChips, APlainChipFliesToItsColourIconOnlyWhileTheColourIsStillNeeded) {
  const std::vector<CollectionCase> cases = {
      {"still needed", 1, true, true},
      {"collected already", 0, true, false},
      {"over-collected", -2, true, false},
      {"no icon in the scene", 1, false, false},
  };
  for (const CollectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildEmpty(1, 1);
    Chip* chip = Resting(scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0), 0));
    const Vector3 start = chip->transform().position();
    const Vector3 goal(2.5f, 6, 0);
    Ref<GameObject> icon;
    if (c.icon) {
      icon = GameObject::Create("ColorTargetItemRed");
      icon->transform.SetPosition(goal);
    }
    scene->session->countOfEachTargetCount[0] = c.count;
    Ref<GameObject> piece = chip->gameObject();
    auto* sprite = chip->GetComponent<SpriteRenderer>();
    chip->DestroyChip();

    Vector3 last = start;
    bool wentUp = false, leftStart = false;
    // Positions are read before each step, so last ends up as the place seen just before the chip
    // vanished. For a flying chip that must be exactly the icon's position.
    for (int frame = 0; piece && frame < 600; frame++) {
      last = piece->transform.position();
      // Sticky, so a chip that left and came back would still be noticed.
      leftStart = leftStart || !(last == start);
      wentUp = wentUp || sprite->sortingLayerName == "UI";
      // The colour counts as collected only once the chip is gone.
      ASSERT_EQ(scene->session->countOfEachTargetCount[0], c.count);
      BoardScene::Frames(1);
    }
    ASSERT_FALSE(piece);
    if (c.flies) {
      EXPECT_EQ(last, goal);
      EXPECT_TRUE(wentUp);
    } else {
      EXPECT_FALSE(leftStart);
      EXPECT_FALSE(wentUp);
    }
    // The count drops by one whether or not the chip flew, and does not stop at zero: 0 becomes -1
    // and -2 becomes -3.
    EXPECT_EQ(scene->session->countOfEachTargetCount[0], c.count - 1);
    // Matches are scored by their resolution, not by the chips.
    EXPECT_EQ(scene->session->score, 0);
    // The icon must be gone before the next case, or the one without an icon would find it. The
    // frame after the call lets the removal take effect.
    if (GameObject* i = icon.Get()) GameObject::Destroy(i);
    BoardScene::Frames(1);
  }
}

TEST_F(PlainChips, AFlyingChipIsDrawnAboveTheInterfaceAndLeavesItsSlot) {
  BuildEmpty(1, 1);
  Chip* chip = Resting(scene->field->GetNewSimpleChip(0, 0, Vector3(0, 0, 0), 2));
  GameObject::Create("ColorTargetItemBlue")->transform.SetPosition(Vector3(0, 5, 0));
  scene->session->countOfEachTargetCount[2] = 3;
  auto* sprite = chip->GetComponent<SpriteRenderer>();
  chip->DestroyChip();
  // Still in its slot during the first wait.
  BoardScene::Frames(3);
  EXPECT_EQ(BoardScene::ChipAt(0, 0), chip);
  EXPECT_EQ(sprite->sortingLayerName, "Default");
  BoardScene::Frames(5);
  EXPECT_EQ(BoardScene::ChipAt(0, 0), nullptr);
  // Eight frames in, the chip is still flying but no longer counted as matching, so the flight
  // doesn't hold up the board.
  EXPECT_EQ(scene->session->matching, 0);
  EXPECT_EQ(sprite->sortingLayerName, "UI");
  EXPECT_EQ(sprite->sortingOrder, 10);
  EXPECT_GT(chip->transform().position().y, 0.0f);
}

TEST_F(PlainChips, AMatchBreaksTheStonesBesideItButNotDiagonally) {
  BuildEmpty(3, 3);
  // Puts a plain chip in the centre and stones in the eight cells around it.
  for (int x = 0; x < 3; x++)
    for (int y = 0; y < 3; y++)
      Resting(x == 1 && y == 1 ? scene->field->GetNewSimpleChip(x, y, Vector3(0, 0, 0), 0)
                               : scene->field->GetNewStone(x, y, Vector3(0, 0, 0)));
  Chip* matched = BoardScene::ChipAt(1, 1);
  std::vector<Ref<GameObject>> straight, diagonal;
  // Held as Refs from before the crush, since looking the cells up later would not show what
  // became of these very stones.
  for (auto [x, y] : {std::pair{1, 2}, {1, 0}, {2, 1}, {0, 1}}) straight.push_back(BoardScene::ChipAt(x, y)->gameObject());
  for (auto [x, y] : {std::pair{0, 0}, {2, 2}, {0, 2}, {2, 0}}) diagonal.push_back(BoardScene::ChipAt(x, y)->gameObject());

  // What match resolution does for a matched chip at (1, 1).
  scene->field->BlockCrush(1, 1, true, false);
  BoardScene::Frames(8);
  // Each broken stone leaves its crumble where it lay.
  std::vector<Vector3> crumbles;
  // Other particle effects may be in the scene, so crumbles are picked out by object name.
  for (auto* ps : Scene::FindObjectsOfType<ParticleSystem>())
    if (ps->gameObject()->name() == "StoneCrush") crumbles.push_back(ps->transform().position());
  ASSERT_EQ(crumbles.size(), 4u);
  for (auto [x, y] : {std::pair{1, 2}, {1, 0}, {2, 1}, {0, 1}}) {
    Vector3 at = Slot::GetSlot(x, y)->transform().position();
    // Compares squared distances: 1e-10 means within 0.00001 units of the slot's centre.
    EXPECT_TRUE(std::any_of(crumbles.begin(), crumbles.end(), [&](Vector3 p) { return (p - at).sqrMagnitude() < 1e-10f; }))
        << x << "," << y;
  }
  ASSERT_TRUE(BoardScene::StepUntil([&] {
    for (auto& s : straight)
      if (s) return false;
    return true;
  }));
  // Four broken stones at 10 points each; the matched chip adds nothing here.
  EXPECT_EQ(scene->session->score, 40);
  for (auto& d : diagonal) {
    // A diagonal stone must still exist before its chip can be looked at, so this stops the test
    // if it doesn't.
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->GetComponent<Chip>()->destroying);
  }
  // The matched chip itself is left to its match.
  EXPECT_FALSE(matched->destroying);
  // The crumble removes itself.
  ASSERT_TRUE(BoardScene::StepUntil([] { return GameObject::Find("StoneCrush") == nullptr; }, 120));
}

// Holds a pointer to a member, so one loop body can raise and lower whichever session counter the
// case names.
struct BusyCase {
  const char* name;
  int SessionAssistant::*counter;
};

TEST_F(PlainChips, ASugarDropIsCollectedInTheFirstFrameTheBoardIsAtRest) {
  for (BusyCase c : {BusyCase{"animating", &SessionAssistant::animate}, BusyCase{"matching", &SessionAssistant::matching},
                     BusyCase{"falling", &SessionAssistant::gravity}}) {
    SCOPED_TRACE(c.name);
    BuildEmpty(2, 1, {{0, 0}});
    scene->session->targetSugarDropsCount = 0;
    Chip* sugar = Resting(scene->field->GetSugarChip(0, 0, Vector3(0, 0, 0)));
    EXPECT_EQ(SugarChip::live_count, 1);
    // Raises just this one counter, as if something were still going on. Each of the three must
    // hold the collection back by itself.
    scene->session->*c.counter += 1;
    BoardScene::Frames(10);
    EXPECT_FALSE(sugar->destroying);
    EXPECT_EQ(scene->session->targetSugarDropsCount, 0);
    scene->session->*c.counter -= 1;
    BoardScene::Frames(1);
    EXPECT_TRUE(sugar->destroying);
    EXPECT_EQ(scene->session->targetSugarDropsCount, 1);
    // The drop is still on its way out during these frames, so this shows that it is counted once,
    // not once a frame.
    BoardScene::Frames(2);
    EXPECT_EQ(scene->session->targetSugarDropsCount, 1);
  }
}

TEST_F(PlainChips, ASugarDropStaysOffAnExitOrOutOfPlay) {
  BuildEmpty(2, 1, {{0, 0}});
  Chip* away = Resting(scene->field->GetSugarChip(1, 0, Vector3(0, 0, 0)));
  Chip* onExit = Resting(scene->field->GetSugarChip(0, 0, Vector3(0, 0, 0)));
  // Effects pass over sugar drops.
  away->DestroyChip();
  EXPECT_FALSE(away->destroying);
  // The drop on the exit meets every other condition, so the stopped session alone keeps it there.
  scene->session->isPlaying = false;
  BoardScene::Frames(3);
  EXPECT_FALSE(onExit->destroying);
  scene->session->isPlaying = true;
  BoardScene::Frames(1);
  EXPECT_TRUE(onExit->destroying);
  BoardScene::Frames(3);
  EXPECT_FALSE(away->destroying);
  EXPECT_EQ(scene->session->targetSugarDropsCount, 1);
}

TEST_F(PlainChips, ASugarDropFallingOntoAnExitIsCollectedOnceItLands) {
  BuildEmpty(1, 1, {{0, 0}});
  Vector3 exit = Slot::GetSlot(0, 0)->transform().position();
  Chip* sugar = scene->field->GetSugarChip(0, 0, exit + Vector3(0, 1.4f, 0));
  int frames = 0;
  // Whether the chip still moves is tested first, so frames counts only the falling; the limit of
  // 300 keeps a drop that never lands from hanging the test.
  while (sugar->move && frames++ < 300) {
    EXPECT_FALSE(sugar->destroying);
    BoardScene::Frames(1);
  }
  ASSERT_FALSE(sugar->move);
  // Collection may come in the landing frame or the one after, depending on the order of updates,
  // and both are accepted.
  if (!sugar->destroying) BoardScene::Frames(1);
  EXPECT_TRUE(sugar->destroying);
  EXPECT_EQ(scene->session->targetSugarDropsCount, 1);
}

TEST_F(PlainChips, ACollectedSugarDropFallsOffTheScreen) {
  BuildEmpty(1, 1, {{0, 0}});
  Chip* sugar = Resting(scene->field->GetSugarChip(0, 0, Vector3(0, 0, 0)));
  Ref<GameObject> drop = sugar->gameObject();
  auto* sprite = sugar->GetComponent<SpriteRenderer>();
  BoardScene::Frames(1);
  ASSERT_TRUE(sugar->destroying);
  BoardScene::Frames(20);
  // Off its slot, over the interface, and growing as it falls.
  EXPECT_EQ(BoardScene::ChipAt(0, 0), nullptr);
  EXPECT_EQ(sprite->sortingLayerName, "UI");
  EXPECT_GT(drop->transform.localScale.x, 1.0f);
  float lowest = drop->transform.position().y;
  // The position can't be read once the drop is gone, so the lowest height is kept outside the
  // lambda and updated only while the Ref holds.
  ASSERT_TRUE(BoardScene::StepUntil(
      [&] {
        if (drop) lowest = std::min(lowest, drop->transform.position().y);
        return !drop;
      },
      600));
  EXPECT_LE(lowest, -10.0f);
  EXPECT_EQ(SugarChip::live_count, 0);
  EXPECT_EQ(scene->session->score, 0);
}

}  // namespace
