// The swap of two neighbours: kept with a match or when forced, played back without one, what it spends and
// counts, when it is refused, how it ends when a chip goes under it, the hand-off of a combining pair; the
// instant swap and the radial push.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/ContentAssistant.h"
#include "engine/core/Time.h"
#include "pieces/BombMixEffect.h"
#include "session/SwapFixture.h"

namespace {
// The centre swapped up lines up the top row; swapped right it makes nothing.
const std::vector<std::string> kRows = {
    "RBR",
    "GRY",
    "BGP",
};

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; }
float Along(Vector3 v, Vector3 axis) { return v.x * axis.x + v.y * axis.y + v.z * axis.z; }
}  // namespace

class SwapTest : public SwapFixture {
 protected:
  // Swaps the centre with its neighbour on `side` and runs the swap to its end.
  void SwapCentre(Side side, bool force = false) {
    Chip* neighbour = At(1 + Utils::SideOffsetX(side), 1 + Utils::SideOffsetY(side));
    animation->SwapTwoItem(At(1, 1), neighbour, force);
    ASSERT_TRUE(SwapsEnd());
  }

  // A combination of two test kinds whose effect is a pinned chip of its own.
  void RegisterTestPair() {
    auto* content = GameObject::Create("ContentAssistant")->AddComponent<ContentAssistant>();
    content->Register("TestMixEffect", [] {
      GameObject* go = GameObject::Create("TestMixEffect");
      Chip* chip = go->AddComponent<Chip>();
      chip->id = -1;
      chip->chipType = "TestMix";
      return go;
    });
    BombMixEffect::data.emplace(BombPair{"TestBombA", "TestBombB"}, "TestMixEffect");
  }
};

TEST_F(SwapTest, AMatchOrTheForceFlagKeepsTheSwapOtherwiseItIsPlayedBack) {
  struct Case {
    const char* name;
    Side side;
    bool force;
    bool kept;
    const char* sound;
  };
  const Case cases[] = {
      {"a match", Side::Top, false, true, "SwapSuccess"},
      {"no match", Side::Right, false, false, "SwapFailed"},
      {"no match, forced", Side::Right, true, true, "SwapSuccess"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Board(kRows);
    const int nx = 1 + Utils::SideOffsetX(c.side), ny = 1 + Utils::SideOffsetY(c.side);
    Chip* a = At(1, 1);
    Chip* b = At(nx, ny);
    const int moves = session->movesCount, swaps = session->swapEvent, events = session->eventCount;
    const int ids = session->lastMovementId;
    const size_t mark = SoundMark();

    animation->SwapTwoItem(a, b, c.force);
    EXPECT_EQ(session->animate, 1);
    EXPECT_TRUE(animation->swaping);
    ASSERT_TRUE(SwapsEnd());

    EXPECT_EQ(At(1, 1), c.kept ? b : a);
    EXPECT_EQ(At(nx, ny), c.kept ? a : b);
    EXPECT_EQ(Grid().chips[1][1], At(1, 1)->id);
    EXPECT_EQ(Grid().chips[static_cast<size_t>(nx)][static_cast<size_t>(ny)], At(nx, ny)->id);
    EXPECT_TRUE(Near(a->transform().position(), a->parentSlot->transform().position()));
    EXPECT_TRUE(Near(b->transform().position(), b->parentSlot->transform().position()));
    EXPECT_EQ(session->movesCount, moves - (c.kept ? 1 : 0));
    EXPECT_EQ(session->swapEvent, swaps + (c.kept ? 1 : 0));
    EXPECT_EQ(session->eventCount, events + 1);  // a swap's end is an event, kept or not
    // Both hold the newest ids, the dragged chip first, so a piece made by the swap goes where it points; a
    // swap played back gives them new ones again at home, so detection looks at them there.
    EXPECT_EQ(session->lastMovementId, ids + (c.kept ? 2 : 4));
    EXPECT_EQ(b->movementID, session->lastMovementId);
    EXPECT_EQ(a->movementID, session->lastMovementId - 1);
    EXPECT_FALSE(session->firstChipGeneration);
    Names sounds = SoundsSince(mark);
    EXPECT_EQ(sounds, Names{c.sound});
    ExpectIdle();
  }
}

TEST_F(SwapTest, TheChipsArcPastEachOtherAndAFailedSwapBouncesBackTheOtherWay) {
  // Side by side the arc is vertical, one above the other it is horizontal.
  for (Side side : {Side::Right, Side::Top}) {
    SCOPED_TRACE(SideName(side));
    NextCase();
    Board(kRows);
    const bool kept = side == Side::Top;
    const int nx = 1 + Utils::SideOffsetX(side), ny = 1 + Utils::SideOffsetY(side);
    Chip* a = At(1, 1);
    Chip* b = At(nx, ny);
    const Vector3 posA = SlotPosition(1, 1), posB = SlotPosition(nx, ny);
    const Vector3 arc = side == Side::Right ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    auto off = [&](Chip* chip) { return Along(chip->transform().position() - posA, arc); };

    animation->SwapTwoItem(a, b, false);
    float highestA = 0, lowestA = 0, highestB = 0, lowestB = 0;
    int frames = 0, reachedAt = -1;
    while (animation->swaping && frames < 120) {
      Step();
      frames++;
      highestA = std::max(highestA, off(a));
      lowestA = std::min(lowestA, off(a));
      lowestB = std::min(lowestB, off(b));
      highestB = std::max(highestB, off(b));
      // Within the arc's height at its ends, sin(3.14) x 0.2, on the frame a bounce turns back.
      if (reachedAt < 0 && Vector3::Distance(a->transform().position(), posB) < 1e-3f) reachedAt = frames;
    }
    // One way takes swapDuration (0.2 s, 12 frames at 60 per second); a failed swap goes both ways.
    EXPECT_NEAR(reachedAt, 12, 1);
    EXPECT_NEAR(frames, kept ? 12 : 24, 2);
    EXPECT_NEAR(highestA, 0.2f, 0.01f);  // the arc's height at mid-swap
    EXPECT_NEAR(lowestB, -0.2f, 0.01f);  // the other chip passes on the other side
    // On the way back the arc is mirrored.
    EXPECT_NEAR(lowestA, kept ? 0.f : -0.2f, 0.01f);
    EXPECT_NEAR(highestB, kept ? 0.f : 0.2f, 0.01f);
    EXPECT_TRUE(Near(a->transform().position(), kept ? posB : posA));
    EXPECT_TRUE(Near(b->transform().position(), kept ? posA : posB));
  }
}

TEST_F(SwapTest, ASwapIsRefusedWhileTheBoardIsBusyOrSwapsAreNotAllowed) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"swaps not allowed (goal reached)", [this] { animation->iteraction = false; }},
      {"a chip falling", [] { SetMoving(At(0, 0)); }},
      {"a piece going off", [this] { session->matching = 1; }},
      {"the session not playing", [this] { session->isPlaying = false; }},
      {"a block over the neighbour", [] { PutBlock(2, 1); }},
      {"a block over the dragged chip", [] { PutBlock(1, 1); }},
      {"the dragged chip going off", [] { At(1, 1)->destroying = true; }},
      {"the neighbour going off", [] { At(2, 1)->destroying = true; }},
  };
  for (const auto& [name, arrange] : cases) {
    SCOPED_TRACE(name);
    NextCase();
    Board(kRows);
    Chip* a = At(1, 1);
    Chip* b = At(2, 1);
    arrange();
    const int moves = session->movesCount, events = session->eventCount;
    const int idA = a->movementID, idB = b->movementID;
    const size_t mark = SoundMark();
    animation->SwapTwoItem(a, b, true);
    EXPECT_EQ(session->animate, 0);
    EXPECT_FALSE(animation->swaping);
    Step(30);
    EXPECT_EQ(At(1, 1), a);
    EXPECT_EQ(At(2, 1), b);
    EXPECT_EQ(session->movesCount, moves);
    EXPECT_EQ(session->eventCount, events);
    EXPECT_EQ(a->movementID, idA);
    EXPECT_EQ(b->movementID, idB);
    EXPECT_TRUE(SoundsSince(mark).empty());
  }
}

TEST_F(SwapTest, TheLevelsLimitDecidesWhetherASwapMayStart) {
  struct Case {
    const char* name;
    Limitation limitation;
    int moves;
    float time;
    bool starts;
  };
  const Case cases[] = {
      {"moves level, one move left", Limitation::Moves, 1, 0, true},
      {"moves level, no move left", Limitation::Moves, 0, 60, false},
      {"time level, time left and no moves", Limitation::Time, 0, 5, true},
      {"time level, time up", Limitation::Time, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Board(kRows);
    level->limitation = c.limitation;
    session->movesCount = c.moves;
    session->timeLeft = c.time;
    animation->SwapTwoItem(At(1, 1), At(2, 1), false);
    EXPECT_EQ(animation->swaping, c.starts);
    ASSERT_TRUE(SwapsEnd());
  }
}

TEST_F(SwapTest, OnlyOneSwapRunsAtATime) {
  Board(kRows);
  Chip* corner = At(0, 0);
  Chip* above = At(0, 1);
  animation->SwapTwoItem(At(1, 1), At(2, 1), false);
  const int events = session->eventCount;
  animation->SwapTwoItem(corner, above, true);
  EXPECT_EQ(session->animate, 1);
  ASSERT_TRUE(SwapsEnd());
  EXPECT_EQ(At(0, 0), corner);
  EXPECT_EQ(At(0, 1), above);
  EXPECT_EQ(session->eventCount, events + 1);
}

TEST_F(SwapTest, ASwapCutShortGivesTheBoardBackAndSpendsNothing) {
  struct Case {
    const char* name;
    int frames;  // into the swap: 0.2 s there, then back
    std::function<void(Chip* a, Chip* b)> cut;
    bool sameSession;
  };
  const Case cases[] = {
      {"the dragged chip removed on the way there", 4, [](Chip* a, Chip*) { GameObject::Destroy(a->gameObject()); },
       true},
      {"the neighbour removed on the way back", 18, [](Chip*, Chip* b) { GameObject::Destroy(b->gameObject()); },
       true},
      {"the neighbour hidden on the way there", 4, [](Chip*, Chip* b) { b->HideChip(false); }, true},
      {"the animation removed", 4, [this](Chip*, Chip*) { GameObject::Destroy(animation->gameObject()); }, true},
      {"the session reset for a new level", 4, [this](Chip*, Chip*) { session->Reset(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    Board(kRows);
    Chip* a = At(1, 1);
    Chip* b = At(2, 1);
    const int moves = session->movesCount, swaps = session->swapEvent, events = session->eventCount;
    animation->SwapTwoItem(a, b, false);
    Step(c.frames);
    ASSERT_EQ(session->animate, 1);
    c.cut(a, b);
    Step(2);  // at once: by the frame after the one the chip goes in
    EXPECT_EQ(session->animate, 0);
    Step(40);
    if (AnimationAssistant::main) {
      EXPECT_FALSE(animation->swaping);
    }
    EXPECT_EQ(session->swapEvent, c.sameSession ? swaps : 0);
    if (c.sameSession) {
      EXPECT_EQ(session->movesCount, moves);
      EXPECT_EQ(session->eventCount, events);
    }
    // The board is free again: the next swap starts.
    if (AnimationAssistant::main) {
      session->isPlaying = true;
      session->movesCount = 5;
      animation->iteraction = true;
      animation->SwapTwoItem(At(0, 0), At(0, 1), false);
      EXPECT_TRUE(animation->swaping);
      ASSERT_TRUE(SwapsEnd());
    }
  }
}

TEST_F(SwapTest, ARegisteredPairOfPiecesHandsOverToItsCombination) {
  // Dragging either piece onto the other is the same pair.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "B dragged onto A" : "A dragged onto B");
    NextCase();
    RegisterTestPair();
    Board(kRows);
    Chip* a = At(1, 1);
    Chip* b = At(2, 1);
    a->chipType = reversed ? "TestBombB" : "TestBombA";
    b->chipType = reversed ? "TestBombA" : "TestBombB";
    const Ref<Chip> refA = a, refB = b;
    const Vector3 posB = SlotPosition(2, 1);
    const int moves = session->movesCount, swaps = session->swapEvent, events = session->eventCount;
    const size_t mark = SoundMark();

    animation->SwapTwoItem(a, b, false);
    bool bStayed = true;
    for (int i = 0; animation->swaping && i < 60; i++) {
      Step();
      bStayed = bStayed && Near(b->transform().position(), posB);
    }
    EXPECT_TRUE(bStayed);  // only the dragged piece travels
    EXPECT_TRUE(a->destroying);
    EXPECT_TRUE(b->destroying);
    Chip* effect = At(2, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->chipType, "TestMix");
    EXPECT_FALSE(effect->can_move);
    EXPECT_FALSE(effect->gravity());
    EXPECT_EQ(At(1, 1), nullptr);
    // The board stays held, and the move unspent, until the effect has had its moment.
    EXPECT_EQ(session->animate, 1);
    EXPECT_EQ(session->movesCount, moves);

    int frames = 0;
    while (session->animate > 0 && frames < 60) {
      Step();
      frames++;
    }
    EXPECT_NEAR(frames, 18, 2);  // 0.3 s
    EXPECT_EQ(session->movesCount, moves - 1);
    EXPECT_EQ(session->swapEvent, swaps);
    EXPECT_EQ(session->eventCount, events);
    EXPECT_EQ(session->gravity, 0);
    EXPECT_TRUE(SoundsSince(mark).empty());
    Step(30);
    EXPECT_FALSE(refA);  // both hidden away
    EXPECT_FALSE(refB);
  }
}

TEST_F(SwapTest, TheInstantSwapTradesHoldersAtOnceWithoutSpendingAMove) {
  Board(kRows);
  Chip* a = At(0, 0);
  Chip* b = At(2, 2);
  const Vector3 drawnA = a->transform().position();
  const int moves = session->movesCount, events = session->eventCount;
  AnimationAssistant::SwapTwoItemNow(a, b);
  EXPECT_EQ(At(0, 0), b);
  EXPECT_EQ(At(2, 2), a);
  EXPECT_EQ(Grid().chips[0][0], b->id);
  EXPECT_EQ(Grid().chips[2][2], a->id);
  EXPECT_EQ(a->movementID, session->lastMovementId - 1);
  EXPECT_EQ(b->movementID, session->lastMovementId);
  EXPECT_TRUE(Near(a->transform().position(), drawnA));  // it travels there by gravity later
  EXPECT_EQ(session->movesCount, moves);
  EXPECT_EQ(session->eventCount, events);
  EXPECT_EQ(session->animate, 0);

  const std::pair<const char*, std::function<void()>> refused[] = {
      {"one chip twice", [] { AnimationAssistant::SwapTwoItemNow(At(1, 1), At(1, 1)); }},
      {"no second chip", [] { AnimationAssistant::SwapTwoItemNow(At(1, 1), nullptr); }},
      {"a block over one", [] {
         PutBlock(0, 1);
         AnimationAssistant::SwapTwoItemNow(At(1, 1), At(0, 1));
       }},
  };
  for (const auto& [name, swap] : refused) {
    SCOPED_TRACE(name);
    const std::vector<std::string> before = Picture();
    const int ids = session->lastMovementId;
    swap();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(session->lastMovementId, ids);
  }
}

TEST_F(SwapTest, TheRadialPushAddsImpulsesThatFallOffWithDistance) {
  Board(kRows);
  At(2, 1)->impulse = Vector3(1, 0, 0);
  // Slots stand 0.7 apart around the centre slot at the origin.
  AnimationAssistant::Explode(Vector3(-0.35f, 0, 0), 1.4f, 2);
  struct Pushed {
    int x, y;
    Vector3 impulse;
  };
  const Pushed pushed[] = {
      {1, 1, {0.39375f, 0, 0}},     // 0.35 away: the offset itself, not a unit vector, is scaled
      {0, 1, {-0.39375f, 0, 0}},
      {2, 1, {1.13125f, 0, 0}},     // 1.05 away, added to what it had
      {2, 2, {0.0204212f, 0.0136141f, 0}},
      {0, 2, {-0.1361262f, 0.2722524f, 0}},
  };
  for (const Pushed& p : pushed) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_NEAR(At(p.x, p.y)->impulse.x, p.impulse.x, 1e-5f);
    EXPECT_NEAR(At(p.x, p.y)->impulse.y, p.impulse.y, 1e-5f);
  }
  // A smaller blast reaches only the two chips within 0.5.
  AnimationAssistant::Explode(Vector3(-0.35f, 0, 0), 0.5f, 2);
  EXPECT_NEAR(At(1, 1)->impulse.x, 0.39375f + 0.063f, 1e-5f);
  EXPECT_NEAR(At(2, 1)->impulse.x, 1.13125f, 1e-5f);
  EXPECT_NEAR(At(2, 2)->impulse.x, 0.0204212f, 1e-5f);
}
