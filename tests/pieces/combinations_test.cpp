// Two special pieces swapped into each other: the table of pairs, the effect the swap leaves in place of the
// second piece, what each effect's blast reaches, the colour combinations' spread, and the counters left idle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/SlotForChip.h"
#include "engine/core/Time.h"
#include "pieces/BombMixEffect.h"
#include "pieces/ColorMixEffect.h"
#include "pieces/CrossCrossMixEffect.h"
#include "pieces/PieceFixture.h"
#include "pieces/SimpleChip.h"
#include "pieces/SimpleCrossMixEffect.h"
#include "pieces/SimpleSimpleMixEffect.h"
#include "session/AnimationAssistant.h"

namespace {

using Cell = std::pair<int, int>;

template <class T>
bool Is(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}

class Combinations : public PieceFixture {
 protected:
  void SetUp() override {
    PieceFixture::SetUp();
    BombMixEffect::Initialize();
  }

  // The effect of the pair started in the empty holder at (x, y).
  static Chip* Mix(const std::string& pa, const std::string& pb, int x, int y) {
    BombMixEffect::Mix(pa, pb, Slot::GetSlot(x, y)->slotForChip);
    return BoardScene::ChipAt(x, y);
  }

  // Every plain chip on the board by its cell, held weakly.
  static std::map<Cell, Ref<Chip>> Plains() {
    std::map<Cell, Ref<Chip>> chips;
    for (const auto& [key, slot] : Slot::all)
      if (Chip* c = slot->GetChip(); c && c->GetComponent<SimpleChip>()) chips[{slot->x, slot->y}] = c;
    return chips;
  }

  // Runs the effect from going off until it lowers the count again, and returns the cells whose chip was
  // destroyed meanwhile; later falls and matches do not blur the answer. Then settles.
  std::set<Cell> Struck(const std::map<Cell, Ref<Chip>>& chips, Chip* effect) {
    std::set<Cell> struck;
    const Ref<GameObject> effectObject = effect->gameObject();
    EXPECT_TRUE(BoardScene::StepUntil([&] { return scene->session->matching > 0; }));
    auto collect = [&] {
      for (const auto& [cell, chip] : chips)
        if (!chip || chip->destroying) struck.insert(cell);
      return scene->session->matching == 0;
    };
    EXPECT_TRUE(BoardScene::StepUntil(collect, 600));
    Settle({effectObject});  // the effect removed itself
    return struck;
  }
};

TEST_F(Combinations, EachPairOfBombsInEitherOrderMakesItsEffectAndNoOtherPairDoes) {
  struct Case {
    const char* a;
    const char* b;
    const char* effect;  // null: not a combination
    bool (*kind)(const Component*);
  };
  const Case cases[] = {
      {"CrossBomb", "CrossBomb", "CrossCrossMixEffect", &Is<CrossCrossMixEffect>},
      {"SimpleBomb", "SimpleBomb", "SimpleSimpleMixEffect", &Is<SimpleSimpleMixEffect>},
      {"ColorBomb", "ColorBomb", "ColorColorMixEffect", &Is<ColorMixEffect>},
      {"CrossBomb", "SimpleBomb", "SimpleCrossMixEffect", &Is<SimpleCrossMixEffect>},
      {"CrossBomb", "ColorBomb", "CrossColorMixEffect", &Is<ColorMixEffect>},
      {"SimpleBomb", "ColorBomb", "SimpleColorMixEffect", &Is<ColorMixEffect>},
      {"RainbowHeart", "SimpleBomb", nullptr, nullptr},
      {"Ladybird", "CrossBomb", nullptr, nullptr},
      {"RainbowHeart", "RainbowHeart", nullptr, nullptr},
      {"SimpleChip", "ColorBomb", nullptr, nullptr},
  };
  Board(3, 1);
  BombMixEffect::Initialize();  // a second call changes nothing
  EXPECT_EQ(BombMixEffect::data.size(), 6u);
  for (const Case& c : cases)
    for (bool reversed : {false, true}) {
      const std::string pa = reversed ? c.b : c.a, pb = reversed ? c.a : c.b;
      SCOPED_TRACE(pa + " + " + pb);
      EXPECT_EQ(BombMixEffect::ContainsPair(pa, pb), c.effect != nullptr);
      Chip* effect = Mix(pa, pb, 1, 0);
      if (!c.effect) {
        EXPECT_EQ(effect, nullptr);
        continue;
      }
      ASSERT_NE(effect, nullptr);
      EXPECT_EQ(effect->gameObject()->name(), c.effect);
      auto* mix = effect->GetComponent<BombMixEffect>();
      ASSERT_NE(mix, nullptr);
      EXPECT_TRUE(c.kind(mix));
      EXPECT_TRUE(mix->destroingLock);
      EXPECT_LT(effect->id, 0);  // never part of a match
      EXPECT_FALSE(effect->can_move);
      EXPECT_FALSE(effect->gravity());
      // Removed before it goes off, so the holder is free for the next case.
      effect->ParentRemove();
      GameObject::Destroy(effect->gameObject());
      BoardScene::Frames(1);
    }
}

TEST_F(Combinations, EachBlastReachesExactlyItsArea) {
  struct Case {
    const char* a;
    const char* b;
    int w, h, sx, sy;
    std::function<bool(int dx, int dy)> reached;
    size_t cells;  // the effect's own cell included
  };
  const Case cases[] = {
      {"SimpleBomb", "SimpleBomb", 9, 9, 4, 4, [](int dx, int dy) { return dx * dx + dy * dy <= 9; }, 29},
      // Three rows and three columns, eleven cells out from a corner of the largest board.
      {"SimpleBomb", "CrossBomb", 12, 12, 1, 10, [](int dx, int dy) { return std::abs(dx) <= 1 || std::abs(dy) <= 1; },
       12 * 12 - 9 * 9},
      // The row, the column and both diagonals.
      {"CrossBomb", "CrossBomb", 7, 7, 2, 3,
       [](int dx, int dy) { return dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy); }, 7 + 6 + 5 + 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " + " + c.b);
    TearDown();
    SetUp();
    Board(c.w, c.h);
    Chip* effect = Mix(c.a, c.b, c.sx, c.sy);
    ASSERT_NE(effect, nullptr);
    FillPlain();
    std::map<Cell, JellyStandIn*> jellies = Jellies();
    NextEvent();
    std::set<Cell> expected;
    for (int x = 0; x < c.w; x++)
      for (int y = 0; y < c.h; y++)
        if ((x != c.sx || y != c.sy) && c.reached(x - c.sx, y - c.sy)) expected.insert({x, y});
    ASSERT_EQ(expected.size() + 1, c.cells);

    const int score = scene->session->score;
    EXPECT_EQ(Struck(Plains(), effect), expected);
    EXPECT_GT(scene->session->score, score);
    for (const auto& [cell, jelly] : jellies)
      EXPECT_EQ(jelly->hits > 0, expected.count(cell) > 0 || cell == Cell(c.sx, c.sy))
          << cell.first << "x" << cell.second;
  }
}

TEST_F(Combinations, AColourCombinationMakesOnePowerUpPerColourPresentAndSetsThemOffAFifthOfASecondApart) {
  struct Case {
    const char* partner;
    const char* made;
  };
  const Case cases[] = {{"ColorBomb", "ColorBomb"}, {"CrossBomb", "CrossBomb"}, {"SimpleBomb", "SimpleBomb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("ColorBomb + ") + c.partner);
    TearDown();
    SetUp();
    Board(6, 6);
    Chip* effect = Mix("ColorBomb", c.partner, 0, 0);
    ASSERT_NE(effect, nullptr);
    // Four colours, never three of one in a line or a square.
    for (int x = 0; x < 6; x++)
      for (int y = 0; y < 6; y++)
        if (x || y) Plain(x, y, (x + 2 * y) % 4);
    const Ref<GameObject> effectObject = effect->gameObject();

    // Each power-up by the frame it appeared and the frame it was set off.
    struct Made {
      Ref<Chip> chip;
      int colour;
      int born;
      int setOff = -1;
    };
    std::vector<Made> made;
    int frame = 0;
    auto watch = [&] {
      for (const auto& [key, slot] : Slot::all) {
        Chip* p = slot->GetChip();
        if (!p || p->chipType != c.made) continue;
        bool known = false;
        for (const Made& m : made) known = known || m.chip.Get() == p;
        if (!known) made.push_back({p, p->id, frame});
      }
      for (Made& m : made)
        if (m.setOff < 0 && (!m.chip || m.chip->destroying)) m.setOff = frame;
      frame++;
      return !effectObject;
    };
    ASSERT_TRUE(BoardScene::StepUntil(watch, 1200));
    Settle({});

    ASSERT_EQ(made.size(), 4u);
    std::set<int> colours;
    for (size_t i = 0; i < made.size(); i++) {
      colours.insert(made[i].colour);
      EXPECT_EQ(made[i].colour, static_cast<int>(i));  // colour id order
      EXPECT_GE(made[i].setOff, 0);
      if (i == 0) continue;
      EXPECT_NEAR(made[i].born - made[i - 1].born, 0.1f / BoardScene::kFrame, 1.5f);
      // A cross bomb's wave or a bomb's ring may set a neighbour off sooner; colour bombs never reach each other.
      if (std::string(c.made) == "ColorBomb") {
        EXPECT_NEAR(made[i].setOff - made[i - 1].setOff, 0.2f / BoardScene::kFrame, 1.5f);
      }
    }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
  }
}

TEST_F(Combinations, AnEffectWaitsForFallingChipsBeforeItGoesOff) {
  Board(3, 3);
  Chip* effect = Mix("SimpleBomb", "SimpleBomb", 1, 1);
  ASSERT_NE(effect, nullptr);
  FillPlain();
  Chip* falling = BoardScene::ChipAt(0, 0);
  falling->SetGravity(true);  // counted as falling until it is let go
  BoardScene::Frames(30);
  EXPECT_EQ(scene->session->matching, 0);
  EXPECT_FALSE(falling->destroying);
  falling->SetGravity(false);
  const Ref<Chip> held = falling;
  const std::set<Cell> struck = Struck(Plains(), effect);
  EXPECT_EQ(struck.size(), 8u);
  EXPECT_FALSE(held);
}

TEST_F(Combinations, AnEffectOutlivesHitsWhileItRunsAndLeavesNoCountRaisedWhenRemovedEarly) {
  Board(5, 5);
  Chip* effect = Mix("SimpleBomb", "CrossBomb", 2, 2);
  ASSERT_NE(effect, nullptr);
  FillPlain();
  const Ref<GameObject> effectObject = effect->gameObject();
  ASSERT_TRUE(BoardScene::StepUntil([&] { return scene->session->matching > 0; }));
  effect->DestroyChip();  // as another blast would
  BoardScene::Frames(2);
  ASSERT_TRUE(effectObject);
  EXPECT_EQ(BoardScene::ChipAt(2, 2), effect);
  // Removed from outside the routine, as when the board is cleared: the count goes back down.
  GameObject::Destroy(effectObject.Get());
  BoardScene::Frames(1);
  EXPECT_EQ(scene->session->matching, 0);
}

class CombinationSwap : public Combinations {
 protected:
  void SetUp() override {
    Combinations::SetUp();
    animation = GameObject::Create("AnimationAssistant")->AddComponent<AnimationAssistant>();
    animation->iteraction = true;
  }
  AnimationAssistant* animation = nullptr;
};

TEST_F(CombinationSwap, SwappingARegisteredPairStartsItsEffectInTheSecondHolderInsteadOfAMatch) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "cross bomb dragged" : "bomb dragged");
    TearDown();
    SetUp();
    Board(5, 3);
    scene->session->movesCount = 10;
    // Both red beside two red plain chips: an ordinary swap would make a line of three.
    Chip* a = Piece(reversed ? "CrossBomb" : "SimpleBomb", 1, 1, 0);
    Chip* b = Piece(reversed ? "SimpleBomb" : "CrossBomb", 2, 1, 0);
    Plain(3, 0, 0);
    Plain(3, 2, 0);
    FillPlain();
    NextEvent();
    const Ref<Chip> refA = a, refB = b;
    const std::map<Cell, Ref<Chip>> plains = Plains();

    animation->SwapTwoItem(a, b, false);
    ASSERT_TRUE(BoardScene::StepUntil([&] { return !animation->swaping; }, 120));
    Chip* effect = BoardScene::ChipAt(2, 1);
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->GetComponent<SimpleCrossMixEffect>(), nullptr);
    EXPECT_TRUE(!refA || refA->destroying);
    EXPECT_TRUE(!refB || refB->destroying);
    EXPECT_EQ(BoardScene::ChipAt(1, 1), nullptr);
    // Neither bomb went off by itself, and no match was made: nothing else is struck before the effect.
    EXPECT_EQ(scene->session->matching, 0);
    for (const auto& [cell, chip] : plains) EXPECT_TRUE(chip && !chip->destroying) << cell.first << "x" << cell.second;

    const std::set<Cell> struck = Struck(plains, effect);
    EXPECT_EQ(struck.size(), plains.size());  // on a board three rows high the cross reaches everything
    EXPECT_EQ(scene->session->movesCount, 9);
  }
}

}  // namespace
