// The chip base: the moving-chip count, readiness for matching, destroying, hiding, score and flashing.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "BoardFixture.h"
#include "TestPieces.h"
#include "engine/animation/Animation.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace {

// Takes the place of a chip kind's own destroy handler: the chip sends its object
// "DestroyChipFunction", and the number of calls shows whether a kind would have been asked to
// act.
class DestroyProbe : public Component {
 public:
  void Awake() override { OnMessage("DestroyChipFunction", &DestroyProbe::Count); }
  void Count() { calls++; }
  int calls = 0;
};

}  // namespace

class ChipTest : public BoardFixture {
 protected:
  // Every cell of a 3 x 3 board holds a chip at rest, nothing is moving.
  void FullBoard() {
    Build(3, 3);
    // The id (x + y) % 3 changes with each step along a row or column, so no two side neighbours
    // share a colour.
    for (int x = 0; x < 3; x++)
      for (int y = 0; y < 3; y++) RestingChip(x, y, (x + y) % 3);
    // Each chip raised the count when it was made and RestingChip took it back. A failure here
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(session->gravity, 0);
  }
};

TEST_F(ChipTest, ANewChipCountsAsMovingOnceUntilItStops) {
  Chip* chip = NewChip(0);
  // Adding the component is enough to be counted; no frame has been stepped yet.
  EXPECT_TRUE(chip->gravity());
  EXPECT_EQ(session->gravity, 1);
  chip->SetGravity(true);
  EXPECT_EQ(session->gravity, 1);
  chip->SetGravity(false);
  // Only a change of state may move the session's count: a second subtraction here would leave it
  // at -1.
  chip->SetGravity(false);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipTest, DisablingOrDestroyingAMovingChipUncountsIt) {
  Chip* a = NewChip(0);
  Chip* b = NewChip(1);
  Chip* resting = NewChip(2);
  resting->SetGravity(false);
  ASSERT_EQ(session->gravity, 2);
  // Deactivating uncounts at once, while Destroy below shows its effect only after a frame has
  // been stepped.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(session->gravity, 1);
  GameObject::Destroy(b->gameObject());
  GameObject::Destroy(resting->gameObject());
  Frames(1);
  EXPECT_EQ(session->gravity, 0);
  // This chip already gave its count back when it was deactivated, so its destruction must not
  // take off another one.
  GameObject::Destroy(a->gameObject());
  Frames(1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipTest, EveryCloneIsCountedOnItsOwn) {
  Chip* original = NewChip(3);
  // The original is already counted when it is copied. The clone must add a count of its own, 1 to
  // 2, or destroying both would end at -1.
  GameObject* clone = GameObject::Instantiate(original->gameObject());
  EXPECT_TRUE(clone->GetComponent<Chip>()->gravity());
  EXPECT_EQ(session->gravity, 2);
  GameObject::Destroy(original->gameObject());
  GameObject::Destroy(clone);
  Frames(1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipTest, AChipInAnInactiveTemplateCountsOnlyOnceActivated) {
  GameObject* templ = GameObject::Create("SimpleChipRed");
  // Switched off before the chip is added, so that neither the template nor the inactive clone
  // made from it touches the count.
  templ->SetActive(false);
  templ->AddComponent<Chip>();
  GameObject* clone = GameObject::Instantiate(templ);
  EXPECT_EQ(session->gravity, 0);
  clone->SetActive(true);
  EXPECT_EQ(session->gravity, 1);
  clone->SetActive(false);
  clone->SetActive(true);  // counted again only when motion starts again
  EXPECT_EQ(session->gravity, 0);
  GameObject::Destroy(templ);
  GameObject::Destroy(clone);
  Frames(1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipTest, ACountFromBeforeAResetIsNotTakenBackAfterIt) {
  Chip* before = NewChip(0);
  session->Reset();
  EXPECT_EQ(session->gravity, 0);
  Chip* after = NewChip(1);
  EXPECT_EQ(session->gravity, 1);
  // This chip was counted before the reset wiped the total. If it still took its one back, the
  // count would fall from 1 to 0 although the newer chip is moving.
  GameObject::Destroy(before->gameObject());
  Frames(1);
  EXPECT_EQ(session->gravity, 1);
  GameObject::Destroy(after->gameObject());
  Frames(1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipTest, AChipCountedWithoutASessionLeavesTheNextSessionAlone) {
  GameObject::Destroy(session->gameObject());
  Frames(1);
  ASSERT_EQ(SessionAssistant::main, nullptr);
  Chip* chip = NewChip(0);
  // The fixture's pointer is replaced because the session it named is gone. The chip was never
  // counted in this new one, so its destruction must leave 0, not -1.
  session = GameObject::Create("Session")->AddComponent<SessionAssistant>();
  GameObject::Destroy(chip->gameObject());
  Frames(1);
  EXPECT_EQ(session->gravity, 0);
}

TEST_F(ChipTest, IsMatchebleWhileOtherChipsMove) {
  struct Case {
    const char* name;
    bool boardMoving;
    std::function<void(Chip*)> change;
    bool matchable;
  };
  // Each change breaks or bends one condition of the centre chip, which is otherwise ready to
  // match. With nothing moving, position, speed and neighbours don't matter, but a negative id or
  // a chip being destroyed still rules it out.
  const Case cases[] = {
      {"nothing moves: even a travelling chip", false, [](Chip* c) { c->move = true; }, true},
      {"a negative id never", false, [](Chip* c) { c->id = -1; }, false},
      {"being destroyed", false, [](Chip* c) { c->destroying = true; }, false},
      {"at rest among full neighbours", true, [](Chip*) {}, true},
      {"still travelling", true, [](Chip* c) { c->move = true; }, false},
      {"not yet at its slot", true, [](Chip* c) { c->transform().SetPosition(c->transform().position() + Vector3(0, 0.01f, 0)); }, false},
      {"still has speed", true, [](Chip* c) { c->velocity = 0.5f; }, false},
      {"without a holder", true, [](Chip* c) { c->ParentRemove(); }, false},
      {"an empty open slot below", true, [](Chip*) { Slot::GetSlot(1, 0)->GetChip()->ParentRemove(); }, false},
      {"an empty open slot to the left", true, [](Chip*) { Slot::GetSlot(0, 1)->GetChip()->ParentRemove(); }, false},
      {"an empty blocked slot below", true,
       [](Chip*) {
         Slot::GetSlot(1, 0)->GetChip()->ParentRemove();
         // With gravity off the empty slot can't take a chip, so the one above it has nowhere to
         // fall and stays matchable; the same slot left open makes it unready.
         Slot::GetSlot(1, 0)->gravity = false;
       },
       true},
      {"an empty diagonal slot", true, [](Chip*) { Slot::GetSlot(0, 0)->GetChip()->ParentRemove(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullBoard();
    // This chip sits in no slot; it only keeps the session's moving count above zero so that the
    // stricter checks apply.
    if (c.boardMoving) NewChip(4);  // a chip on its way in
    Chip* chip = Slot::GetSlot(1, 1)->GetChip();
    c.change(chip);
    EXPECT_EQ(chip->IsMatcheble(), c.matchable);
    // The fixture is set up once per test, not per case, so the scene and session are rebuilt by
    // hand; otherwise the moving chip of one case would fail FullBoard's check in the next.
    Scene::Teardown();
    SetUp();
  }
}

TEST_F(ChipTest, DestroyChipAsksTheKindOnceAndNotAtAllWhenIndestructible) {
  Chip* chip = NewChip(1);
  DestroyProbe* probe = chip->gameObject()->AddComponent<DestroyProbe>();
  chip->DestroyChip();
  // The first call has already marked the chip as being destroyed, so this one must not send the
  // message again.
  chip->DestroyChip();
  EXPECT_TRUE(chip->destroying);
  EXPECT_EQ(probe->calls, 1);

  Chip* pinned = NewChip(2);
  DestroyProbe* pinnedProbe = pinned->gameObject()->AddComponent<DestroyProbe>();
  pinned->destroyable = false;
  pinned->DestroyChip();
  EXPECT_FALSE(pinned->destroying);
  EXPECT_EQ(pinnedProbe->calls, 0);
}

TEST_F(ChipTest, AChipUnderABlockerStaysAndTheBlockerTakesTheHit) {
  Build(2, 2);
  Chip* chip = RestingChip(0, 0, 3);
  DestroyProbe* probe = chip->gameObject()->AddComponent<DestroyProbe>();
  Slot* slot = Slot::GetSlot(0, 0);
  auto* blocker = GameObject::Create("Branch", &slot->transform())->AddComponent<ProbeBlocker>();
  blocker->slot = slot;
  slot->SetBlock(blocker);
  // Set to true beforehand because false is also the default: only a real BlockCrush(false) can
  // turn it back.
  blocker->lastForce = true;
  chip->DestroyChip();
  EXPECT_FALSE(chip->destroying);
  EXPECT_EQ(probe->calls, 0);
  EXPECT_EQ(slot->GetChip(), chip);
  EXPECT_EQ(blocker->hits, 1);
  EXPECT_FALSE(blocker->lastForce);
}

TEST_F(ChipTest, HidingCountsCollectedColoursOnly) {
  struct Case {
    int id;
    bool collection;
    int lowered;  // index whose count drops by one, -1 for none
  };
  // Ids 6 and 10 lie past the six colour counts and -1 lies before them, so hiding such chips must
  // leave the array alone even when they are collected.
  const Case cases[] = {{2, true, 2}, {5, true, 5}, {0, true, 0}, {2, false, -1}, {10, true, -1}, {-1, true, -1}, {6, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id) + (c.collection ? " collected" : " hidden"));
    session->countOfEachTargetCount = {3, 3, 3, 3, 3, 3};
    Chip* chip = NewChip(c.id);
    chip->HideChip(c.collection);
    // The second call must change nothing: for a collected id 2 the count goes from 3 to 2 and
    // stays there.
    chip->HideChip(c.collection);
    std::array<int, 6> expected = {3, 3, 3, 3, 3, 3};
    if (c.lowered >= 0) expected[static_cast<size_t>(c.lowered)] = 2;
    EXPECT_EQ(session->countOfEachTargetCount, expected);
  }
}

TEST_F(ChipTest, AHiddenChipLeavesItsSlotAndShrinksAwayOnTheGameClock) {
  Build(2, 2);
  Chip* chip = RestingChip(1, 0, 1);
  // The Ref turns empty when the object is destroyed, so it can be tested at the end, when the raw
  // chip pointer may no longer be used.
  Ref<GameObject> object = chip->gameObject();
  Frames(1);
  chip->HideChip(false);
  EXPECT_TRUE(chip->destroying);
  // The slot is free as soon as hiding starts, long before the chip has shrunk away.
  EXPECT_EQ(Slot::GetSlot(1, 0)->GetChip(), nullptr);
  EXPECT_FALSE(chip->parentSlot);

  Time::timeScale = 0;
  Frames(30);
  ASSERT_TRUE(object);
  EXPECT_LT(chip->transform().localScale.x, 1.f);  // the first step ran at once
  // One step of a sixtieth of a second takes 0.1 / sqrt(3), about 0.058, off each axis and leaves
  // about 0.94. Thirty frames of stopped game time must add nothing to that.
  EXPECT_GT(chip->transform().localScale.x, 0.85f);
  Time::timeScale = 1;

  // 6 units a second along the scale vector: a unit scale is gone after sqrt(3) / 6 s, 17.3 frames.
  Frames(4);
  float x = chip->transform().localScale.x;
  EXPECT_NEAR(chip->transform().localScale.y, x, 1e-6f);
  // With the first step and the 4 frames before, this makes 15 steps, leaving about 0.13 of the
  // scale; the 4 frames after it pass the 17.3 needed.
  Frames(10);
  ASSERT_TRUE(object);
  EXPECT_GT(chip->transform().localScale.x, 0.f);
  Frames(4);
  EXPECT_FALSE(object);
}

TEST_F(ChipTest, ScoresRoundHalvesToEven) {
  Build(1, 1);
  struct Case {
    float value;
    int points;
  };
  // Points are ten times the value: 0.25 gives 2.5 and rounds to 2, 0.75 gives 7.5 and rounds to
  // 8. The values are exact in binary, so the halves are true halves.
  const Case cases[] = {{0.25f, 2}, {0.75f, 8}, {1.f, 10}, {1.25f, 12}, {0.125f, 1}, {-0.25f, -2}};
  Chip* chip = NewChip(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    int before = session->score;
    chip->SetScore(c.value);
    EXPECT_EQ(session->score - before, c.points) << "chip";
    before = session->score;
    Slot::GetSlot(0, 0)->SetScore(c.value);
    EXPECT_EQ(session->score - before, c.points) << "slot";
  }
}

TEST_F(ChipTest, FlashingFinishesItsCycleAfterTheNextEvent) {
  struct Case {
    const char* name;
    int framesBeforeEvent;  // the clip is 0.5 s, so 39 frames leave it 0.15 s into a cycle, 33 at 0.05 s
    int stillPlayingAfter;  // frames after the event
    int stoppedAfter;
  };
  // A cycle is 30 frames. After 39 frames 21 remain, so the stop falls between 15 and 25 frames
  // after the event. After 33 the new cycle has barely begun, and flashing must stop within 3
  // frames instead of playing the other 27.
  const Case cases[] = {{"mid cycle", 39, 15, 25}, {"cycle nearly over", 33, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("Chip");
    Animation* anim = go->AddComponent<Animation>();
    anim->AddClip(AnimationClip("Flashing", 0.5f, WrapMode::Loop));
    Chip* chip = go->AddComponent<Chip>();
    chip->Flashing(session->eventCount);
    Frames(c.framesBeforeEvent);
    EXPECT_TRUE(anim->IsPlaying("Flashing"));
    session->EventCounter();
    Frames(c.stillPlayingAfter);
    EXPECT_TRUE(anim->IsPlaying("Flashing"));
    Frames(c.stoppedAfter - c.stillPlayingAfter);
    EXPECT_FALSE(anim->IsPlaying("Flashing"));
    // A stopped clip isn't enough: the routine that waited for the event must have ended too.
    EXPECT_EQ(Routines::RunningCount(), 0u);
  }
}

TEST_F(ChipTest, FlashingEndsWithTheChip) {
  GameObject* go = GameObject::Create("Chip");
  go->AddComponent<Animation>()->AddClip(AnimationClip("Flashing", 0.5f, WrapMode::Loop));
  go->AddComponent<Chip>()->Flashing(session->eventCount);
  Frames(2);
  GameObject::Destroy(go);
  Frames(1);
  EXPECT_EQ(Routines::RunningCount(), 0u);
  // The event arrives after the chip is gone, and 40 frames outlast a whole clip, so anything
  // still waiting on the chip would get its chance to run here.
  session->EventCounter();
  Frames(40);
}

TEST(ChipSitsOn, TellsAChipAtItsPlaceWhereverTheTwoHangInTheTree) {
  struct Case {
    const char* what;
    bool underPlace;
    Vector3 local;  // the chip's local position (under the place) or world position (elsewhere)
    bool sits;
  };
  const Case cases[] = {
      {"at the place's origin", true, {0, 0, 0}, true},
      {"at a signed zero of it", true, {-0.f, 0, -0.f}, true},
      {"a hair off, still within the tolerance", true, {1e-6f, 0, 0}, true},
      {"a step off", true, {0, 0.01f, 0}, false},
      {"elsewhere in the tree, over the place", false, {2, 3, 0}, true},
      {"elsewhere in the tree, beside it", false, {2.5f, 3, 0}, false},
  };
  for (const Case& c : cases) {
    GameObject* board = GameObject::Create("board");
    board->transform.localPosition = {1, 1, 0};
    // The scale doubles local distances: the place's (0.5, 1) becomes (1 + 2 * 0.5, 1 + 2 * 1) =
    // (2, 3), and a chip 0.01 off under the place is 0.02 off in the world.
    board->transform.localScale = {2, 2, 1};
    GameObject* place = GameObject::Create("place", &board->transform);
    place->transform.localPosition = {0.5f, 1, 0};  // at (2, 3) in the world
    GameObject* chip = GameObject::Create("chip", c.underPlace ? &place->transform : nullptr);
    chip->transform.localPosition = c.local;
    EXPECT_EQ(Chip::SitsOn(chip->transform, place->transform), c.sits) << c.what;
    // However SitsOn reaches its answer, it must agree with comparing the two world positions.
    EXPECT_EQ(Chip::SitsOn(chip->transform, place->transform),
              Chip::SamePosition(chip->transform.position(), place->transform.position()))
        << c.what;
    // This test has no fixture to clean up after it, so each case clears its own objects.
    Scene::Teardown();
  }
}
