// Slots: the registry, linking around holes, walls and the diagonal rule, and putting chips into holders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "TestPieces.h"
#include "support/LogCapture.h"

namespace {

// One direction of a connection: the slot at x, y looking towards side. The way back is a Link of
// its own, so {3, 3, Right} pairs with {4, 3, Left}, and a test that cares about both has to list
// both.
struct Link {
  int x, y;
  Side side;
};

std::string Describe(const Link& l) {
  return std::to_string(l.x) + "," + std::to_string(l.y) + " " + std::string(SideName(l.side));
}

// The neighbour as the slot itself has it linked. The cell must have a slot, since the result of
// the lookup is dereferenced; links of a hole can only be asked for from the cells around it.
Slot* Neighbour(const Link& l) { return (*Slot::GetSlot(l.x, l.y))[l.side]; }

// The neighbour by coordinates alone, ignoring links and walls; null where there is no slot.
// Comparing it with Neighbour tells whether a link is open.
Slot* SlotAtOffset(const Link& l) {
  return Slot::GetSlot(l.x + Utils::SideOffsetX(l.side), l.y + Utils::SideOffsetY(l.side));
}

// Counts the destroy requests a piece receives.
class DestroyProbe : public Component {
 public:
  // The request arrives as a message by name, so the probe has to sit on the chip's own object and
  // be added before the chip is crushed.
  void Awake() override { OnMessage("DestroyChipFunction", &DestroyProbe::Count); }
  void Count() { calls++; }
  int calls = 0;
};

}  // namespace

using SlotTest = BoardFixture;

TEST(SlotRegistry, KeepsInsertionOrderThroughRemoval) {
  Slot::Registry registry;
  Slot a, b, c;
  registry.Add("10_0", &a);
  registry.Add("2_0", &b);
  registry.Add("1_0", &c);
  {
    LogCapture log;
    // The key is taken, so this is refused with one log line; the slot stays reachable under its
    // own key 1_0, as checked below.
    registry.Add("2_0", &c);
    EXPECT_EQ(log.Take().size(), 1u);
  }
  // Removal closes the gap without reordering: 10_0, 2_0, 1_0 becomes 10_0, 1_0. The same slot can
  // then come back under a new key, and joins at the end.
  registry.Remove("2_0");
  registry.Add("3_0", &b);
  std::vector<std::string> keys;
  for (const auto& [key, slot] : registry) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"10_0", "1_0", "3_0"}));
  EXPECT_EQ(registry.Get("10_0"), &a);
  EXPECT_EQ(registry.Get("1_0"), &c);
  EXPECT_EQ(registry.Get("3_0"), &b);
  EXPECT_EQ(registry.Get("2_0"), nullptr);
  EXPECT_FALSE(registry.ContainsKey("2_0"));
}

// Cells past the grid's edge are looked up by key, and only while a slot lives there.
TEST(SlotRegistry, FindsSlotsOffTheGridUntilTheyAreRemoved) {
  Slot::Registry registry;
  Slot edge, below, inside;
  registry.Add("12_0", &edge);
  registry.Add("3_-1", &below);
  registry.Add("0_0", &inside);
  EXPECT_EQ(registry.At(12, 0), &edge);
  EXPECT_EQ(registry.At(3, -1), &below);
  EXPECT_EQ(registry.At(0, 0), &inside);
  EXPECT_EQ(registry.At(13, 0), nullptr);
  // Removing one cell off the grid must leave the other one, at (3, -1), in place.
  registry.Remove("12_0");
  EXPECT_EQ(registry.At(12, 0), nullptr);
  EXPECT_EQ(registry.At(3, -1), &below);
  registry.Remove("3_-1");
  registry.Remove("0_0");
  EXPECT_EQ(registry.At(3, -1), nullptr);
  // Everything has been removed one by one by now, so Clear needs a new cell off the grid to
  // forget.
  registry.Add("12_5", &edge);
  EXPECT_EQ(registry.At(12, 5), &edge);
  registry.Clear();
  EXPECT_EQ(registry.At(12, 5), nullptr);
}

TEST_F(SlotTest, KeysAndObjectNamesFollowTheCoordinates) {
  Build(12, 2);
  Slot* slot = Slot::GetSlot(10, 0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->key(), "10_0");
  EXPECT_EQ(slot->gameObject()->name(), "Slot_10x0");
  // On the board y grows upwards, unlike in the authoring grid, so the bottom right of (9, 1) is
  // (9 + 1, 1 - 1) = (10, 0).
  EXPECT_EQ(Slot::FindNearSlot(9, 1, Side::BottomRight), slot);
  EXPECT_EQ(Slot::GetSlot(12, 0), nullptr);
  EXPECT_EQ(Slot::all.Count(), 24u);
}

TEST_F(SlotTest, EverySideLinksTheCellAtItsOffsetOnAnOpenBoard) {
  Build(4, 3);
  for (const auto& [key, slot] : Slot::all) {
    // Side::Null has offset (0, 0), so a lookup by offset would give the slot itself; the link has
    // to be null instead.
    EXPECT_EQ((*slot)[Side::Null], nullptr) << key;
    for (Side side : Utils::allSides) {
      Link l{slot->x, slot->y, side};
      // This holds at the edges too, where both sides of the comparison are null.
      EXPECT_EQ(Neighbour(l), SlotAtOffset(l)) << Describe(l);
    }
  }
  EXPECT_EQ((*Slot::GetSlot(0, 0))[Side::BottomLeft], nullptr);
  EXPECT_EQ((*Slot::GetSlot(3, 2))[Side::TopRight], nullptr);
}

TEST_F(SlotTest, AHoleHasNoLinksFromAnySide) {
  Build(5, 5, {{2, 2}});
  EXPECT_EQ(Slot::GetSlot(2, 2), nullptr);
  for (Side side : Utils::allSides) {
    // Start on the opposite side of the hole and look back at it: for Top that is (2, 1) looking
    // up. On a 5 by 5 board all eight starting cells exist, as Neighbour requires.
    Link from{2 - Utils::SideOffsetX(side), 2 - Utils::SideOffsetY(side), side};
    EXPECT_EQ(Neighbour(from), nullptr) << Describe(from);
  }
  // Around the hole the other links stay.
  EXPECT_EQ(Neighbour({2, 1, Side::TopRight}), Slot::GetSlot(3, 2));
  EXPECT_EQ(Neighbour({1, 2, Side::Top}), Slot::GetSlot(1, 3));
}

TEST_F(SlotTest, WallsCutStraightLinksAndDiagonalsOnlyWhenBothSidesOfOneSlotAreWalled) {
  struct Wall_ {
    int x, y;
    Side side;
  };
  struct Case {
    const char* name;
    std::vector<Wall_> walls;
    std::vector<Link> cut;
    std::vector<Link> kept;
  };
  // A diagonal closes only when one slot has walls on both of the sides that make it up. A wall
  // counts for both slots it separates, so in the last case the right of (3, 3) is also the left
  // of (4, 3); together with its top wall that cuts (4, 3) to (3, 4). The diagonal from (3, 3) to
  // (4, 4) stays, as (3, 3) is walled only on the right and (4, 4) only at the bottom.
  const Case cases[] = {
      {"right of 3,3",
       {{3, 3, Side::Right}},
       {{3, 3, Side::Right}, {4, 3, Side::Left}},
       {{3, 3, Side::TopRight}, {4, 4, Side::BottomLeft}, {3, 3, Side::BottomRight}, {4, 3, Side::TopLeft}}},
      {"right and top of 3,3",
       {{3, 3, Side::Right}, {3, 3, Side::Top}},
       {{3, 3, Side::Right}, {4, 3, Side::Left}, {3, 3, Side::Top}, {3, 4, Side::Bottom}, {3, 3, Side::TopRight},
        {4, 4, Side::BottomLeft}},
       {{3, 3, Side::TopLeft}, {3, 3, Side::BottomRight}, {4, 3, Side::TopLeft}, {3, 4, Side::BottomRight}}},
      {"right of 3,3 and top of 4,3",
       {{3, 3, Side::Right}, {4, 3, Side::Top}},
       {{4, 3, Side::TopLeft}, {3, 4, Side::BottomRight}, {4, 3, Side::Top}, {4, 4, Side::Bottom}},
       {{3, 3, Side::TopRight}, {4, 4, Side::BottomLeft}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(8, 8);
    for (const Wall_& w : c.walls) Wall(w.x, w.y, w.side);
    for (const Link& l : c.cut) EXPECT_EQ(Neighbour(l), nullptr) << "cut " << Describe(l);
    for (const Link& l : c.kept) EXPECT_EQ(Neighbour(l), SlotAtOffset(l)) << "kept " << Describe(l);
    // Each wall is given from one side but must be recorded in the masks of both slots, on
    // mirrored sides.
    for (const Wall_& w : c.walls) {
      EXPECT_TRUE(Slot::GetSlot(w.x, w.y)->wallMask[w.side]);
      Link other{w.x + Utils::SideOffsetX(w.side), w.y + Utils::SideOffsetY(w.side), Utils::MirrorSide(w.side)};
      EXPECT_TRUE(Slot::GetSlot(other.x, other.y)->wallMask[other.side]) << Describe(other);
    }
    // Walls of one case would change the links of the next, so the whole scene goes. That takes
    // the session as well, hence the new one.
    Scene::Teardown();
    session = GameObject::Create("Session")->AddComponent<SessionAssistant>();
  }
}

TEST_F(SlotTest, LinkingAgainDoesNotRestoreAWalledLink) {
  Build(3, 3);
  Wall(0, 0, Side::Right);
  LogCapture log;
  Slot::Initialize();
  // One line for each slot of the 3 by 3 board: their keys are already in the registry.
  EXPECT_EQ(log.Take().size(), 9u);
  EXPECT_EQ(Neighbour({0, 0, Side::Right}), nullptr);
  EXPECT_EQ(Neighbour({1, 0, Side::Left}), nullptr);
}

TEST_F(SlotTest, SetChipRecordsTheChipInTheFieldAndTheHolder) {
  Build(3, 3);
  Chip* chip = NewChip(4, 2);
  // Far from the slot, so that a jump to the slot's position would be noticed.
  chip->transform().SetPosition({5, 5, 0});
  Slot* slot = Slot::GetSlot(1, 2);
  slot->SetChip(chip);
  EXPECT_EQ(slot->GetChip(), chip);
  EXPECT_EQ(chip->parentSlot.Get(), slot->slotForChip);
  // The new parent must not move the chip in the world. The check below allows a distance of 1e-4
  // for rounding.
  EXPECT_EQ(chip->transform().parent(), &slot->transform());
  // It keeps its place and travels to the slot by gravity.
  EXPECT_LT((chip->transform().position() - Vector3(5, 5, 0)).sqrMagnitude(), 1e-8f);
  EXPECT_EQ(field->chips[1][2], 4);
  EXPECT_EQ(field->powerUps[1][2], 2);
}

TEST_F(SlotTest, MovingAChipLeavesItsOldHolderEmpty) {
  Build(3, 3);
  Slot* a = Slot::GetSlot(0, 0);
  Slot* b = Slot::GetSlot(2, 1);
  Chip* chip = NewChip(3);
  a->SetChip(chip);
  b->SetChip(chip);
  EXPECT_EQ(a->GetChip(), nullptr);
  EXPECT_EQ(b->GetChip(), chip);
  EXPECT_EQ(chip->parentSlot.Get(), b->slotForChip);
  // An emptied cell reads -1, not 0, because 0 is a chip code in its own right.
  EXPECT_EQ(field->chips[0][0], -1);
  EXPECT_EQ(field->chips[2][1], 3);
  // Putting it again where it already is changes nothing.
  b->SetChip(chip);
  EXPECT_EQ(b->GetChip(), chip);
  EXPECT_EQ(chip->parentSlot.Get(), b->slotForChip);
  EXPECT_EQ(field->chips[2][1], 3);
}

TEST_F(SlotTest, ANewChipReleasesTheOldOneWithoutDestroyingIt) {
  Build(3, 3);
  Slot* b = Slot::GetSlot(1, 1);
  Chip* old = NewChip(1);
  b->SetChip(old);
  // A Ref turns false once its object is gone, which is how the end of this test tells that the
  // old chip was let go and not destroyed.
  Ref<GameObject> oldObject = old->gameObject();
  Chip* fresh = NewChip(5);
  b->SetChip(fresh);
  EXPECT_EQ(b->GetChip(), fresh);
  EXPECT_FALSE(old->parentSlot);
  EXPECT_EQ(field->chips[1][1], 5);
  // The released chip moving on must not empty the holder it was pushed out of.
  Slot::GetSlot(0, 1)->SetChip(old);
  EXPECT_EQ(b->GetChip(), fresh);
  EXPECT_EQ(field->chips[1][1], 5);
  // Destruction shows only after a frame, so checking at once would miss it.
  Frames(1);
  EXPECT_TRUE(oldObject);
  EXPECT_FALSE(old->destroying);
}

TEST_F(SlotTest, AShieldedChipMovingOnLeavesTheNewerChipOfItsOldHolder) {
  Build(2, 2);
  Slot* a = Slot::GetSlot(0, 0);
  Chip* shielded = NewChip(1);
  a->SetChip(shielded);
  auto* blocker = GameObject::Create("Block", &a->transform())->AddComponent<ProbeBlocker>();
  blocker->slot = a;
  a->SetBlock(blocker);
  // CrushChip empties the holder even when a blocker saves the chip, so the chip lives on without
  // a place.
  a->CrushChip();  // the blocker takes the hit; the holder lets go all the same
  ASSERT_FALSE(shielded->destroying);
  ASSERT_EQ(a->GetChip(), nullptr);
  a->SetBlock(nullptr);
  Chip* newer = NewChip(4);
  a->SetChip(newer);
  // Moving on normally empties the previous holder and sets its field code to -1. Here that holder
  // belongs to a newer chip by now, so both must be left alone.
  Slot::GetSlot(1, 0)->SetChip(shielded);
  EXPECT_EQ(a->GetChip(), newer);
  EXPECT_EQ(newer->parentSlot.Get(), a->slotForChip);
  EXPECT_EQ(field->chips[0][0], 4);
  EXPECT_EQ(field->chips[1][0], 1);
}

TEST_F(SlotTest, ParentRemoveLetsGoButKeepsTheFieldCode) {
  Build(2, 2);
  Chip* chip = NewChip(2);
  Slot::GetSlot(1, 1)->SetChip(chip);
  chip->ParentRemove();
  EXPECT_EQ(Slot::GetSlot(1, 1)->GetChip(), nullptr);
  EXPECT_FALSE(chip->parentSlot);
  // Compare a move by SetChip, which sets the old cell to -1: ParentRemove undoes the tie between
  // chip and holder but doesn't touch the field.
  EXPECT_EQ(field->chips[1][1], 2);
}

TEST_F(SlotTest, AHolderForgetsAChipThatWasRemovedWithoutLeaving) {
  Build(2, 2);
  Slot* slot = Slot::GetSlot(0, 1);
  Chip* chip = NewChip(0);
  slot->SetChip(chip);
  // The chip goes without ParentRemove or a move, so nobody tells the holder. It must then read as
  // empty instead of pointing at a dead chip, and accept the next one.
  GameObject::Destroy(chip->gameObject());
  Frames(1);
  EXPECT_EQ(slot->GetChip(), nullptr);
  Chip* next = NewChip(1);
  slot->SetChip(next);
  EXPECT_EQ(slot->GetChip(), next);
}

TEST_F(SlotTest, ASlotWithoutAHolderTakesNoChip) {
  // There is no Build here, so the field is set by hand. Its cells start at 0, and the chip's 3
  // and 1 would show if SetChip wrote them before finding out that there is no holder.
  Field grid(1, 1);
  Slot::field = &grid;
  Slot* bare = GameObject::Create("Slot_0x0")->AddComponent<Slot>();
  Chip* chip = NewChip(3, 1);
  bare->SetChip(chip);
  EXPECT_EQ(bare->GetChip(), nullptr);
  EXPECT_FALSE(chip->parentSlot);
  EXPECT_EQ(grid.chips[0][0], 0);
  EXPECT_EQ(grid.powerUps[0][0], 0);
}

TEST_F(SlotTest, HolderAndSlotFindEachOtherWhicheverComesFirst) {
  GameObject* go = GameObject::Create("Slot_0x0");
  Slot* slot = go->AddComponent<Slot>();
  // The slot wakes first here and finds no holder, so adding the holder has to connect both
  // directions, and at once: no frame passes before the checks.
  SlotForChip* holder = go->AddComponent<SlotForChip>();
  EXPECT_EQ(slot->slotForChip, holder);
  EXPECT_EQ(holder->slot, slot);
}

TEST_F(SlotTest, CrushChipAsksThePieceToDestroyItselfAndEmptiesTheHolder) {
  Build(2, 2);
  Chip* chip = NewChip(1);
  DestroyProbe* probe = chip->gameObject()->AddComponent<DestroyProbe>();
  Slot* slot = Slot::GetSlot(1, 0);
  slot->SetChip(chip);
  slot->CrushChip();
  EXPECT_EQ(probe->calls, 1);
  EXPECT_TRUE(chip->destroying);
  EXPECT_EQ(slot->GetChip(), nullptr);
  // The first call emptied the holder, so this one must send no second request to the piece.
  slot->CrushChip();  // nothing left to crush
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(SlotTest, RemovingTheBoardEmptiesTheRegistryAndTeardownClearsTheStatics) {
  Build(3, 2);
  // The slots go with their folder and must leave the registry by themselves.
  GameObject::Destroy(Slot::folder.Get());
  Frames(1);
  EXPECT_EQ(Slot::all.Count(), 0u);
  EXPECT_EQ(Slot::GetSlot(1, 1), nullptr);
  EXPECT_FALSE(Slot::folder);

  // The second board needs the keys of the first to be free, and gives the teardown something to
  // clear.
  Build(3, 2);
  Scene::Teardown();
  EXPECT_EQ(Slot::all.Count(), 0u);
  EXPECT_EQ(Slot::field, nullptr);
  EXPECT_EQ(SessionAssistant::main, nullptr);
}
