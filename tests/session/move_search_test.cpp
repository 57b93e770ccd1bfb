// Move search: which swaps count as moves and what they are worth, walls and blocks, the board left as it
// was, and agreement with trying every swap in the holders on random boards.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "pieces/BombMixEffect.h"
#include "pieces/ColorBomb.h"
#include "pieces/CrossBomb.h"
#include "pieces/Jelly.h"
#include "pieces/RainbowHeart.h"
#include "pieces/SimpleBomb.h"
#include "session/MoveFixture.h"

namespace {
using Solution = SessionAssistant::Solution;
using Strings = std::vector<std::string>;
}  // namespace

class MoveSearchTest : public MoveFixture {
 protected:
  static void MakeSpecial(int x, int y, const char* type) { At(x, y)->chipType = type; }

  // Every pair tried in the holders, as the rules describe it: each move as `describe` puts it, said while
  // the pair stands exchanged.
  Strings TryingEverySwap(const std::function<std::string(const Move&)>& describe) {
    Strings list;
    const Field& f = Grid();
    auto bestAt = [](int x, int y) {
      SlotForChip* holder = Slot::GetSlot(x, y)->slotForChip;
      std::optional<Solution> line = holder->MatchAnaliz(), square = holder->MatchSquareAnaliz();
      return square && (!line || square->potential > line->potential) ? square : line;
    };
    auto type = [](int x, int y) {
      Chip* c = At(x, y);
      return c ? c->chipType : std::string("SimpleChip");
    };
    auto tryPair = [&](int x, int y, int x2, int y2, bool walled) {
      if (walled || !f.slots[x][y] || !f.slots[x2][y2] || f.blocks[x][y] > 0 || f.blocks[x2][y2] > 0 ||
          f.chips[x][y] == f.chips[x2][y2])
        return;
      Move m{x, y, x2, y2, std::nullopt, 0};
      session->AnalizSwap(m);
      std::optional<Solution> a = bestAt(x, y), b = bestAt(x2, y2);
      const bool pair = BombMixEffect::ContainsPair(type(x, y), type(x2, y2));
      m.potencial = (a ? a->potential : 0) + (b ? b->potential : 0) + (pair ? 100 : 0);
      m.solution = b && (!a || b->potential > a->potential) ? b : a;
      std::string text = describe(m);
      session->AnalizSwap(m);
      if (m.potencial > 0) list.push_back(text);
    };
    for (int x = 0; x + 1 < f.width; x++)
      for (int y = 0; y < f.height; y++) tryPair(x, y, x + 1, y, f.wallsV[x][y]);
    for (int x = 0; x < f.width; x++)
      for (int y = 0; y + 1 < f.height; y++) tryPair(x, y, x, y + 1, f.wallsH[x][y]);
    return list;
  }
};

TEST_F(MoveSearchTest, SmallBoards) {
  struct Case {
    const char* name;
    Strings rows;
    std::function<void()> setup;
    Strings moves;
  };
  auto none = [] {};
  const Case cases[] = {
      {"no swap lines anything up", {"RGBY"}, none, {}},
      {"horizontal line of three", {"RRGR"}, none, {"2,0>3,0 6 line@2,0"}},
      {"vertical line of three", {"R", "G", "R", "R"}, none, {"0,2>0,3 6 line@0,2"}},
      // The square is the better solution at its cell; the two vertical swaps make lines.
      {"square", {"RRG", "RGR"}, none, {"1,0>2,0 8 square@1,0", "1,0>1,1 6 line@1,0", "2,0>2,1 6 line@2,1"}},
      {"square matches off", {"RRG", "RGR"}, [this] { session->squareCombination = false; },
       {"1,0>1,1 6 line@1,0", "2,0>2,1 6 line@2,1"}},
      // Both cells match and are worth the same: the first cell's solution stands.
      {"both cells match", {"GRR", "RGG"}, none, {"0,0>0,1 12 line@0,0"}},
      {"universal chip", {"RRGU"}, none, {"2,0>3,0 6 line@2,0"}},
      {"a stone swapped away", {"RRSR"}, none, {"2,0>3,0 6 line@2,0"}},
      {"a sugar drop swapped away", {"RRDR"}, none, {"2,0>3,0 6 line@2,0"}},
      {"an empty cell lets nothing in", {"RR.R"}, none, {}},
      {"a hole lets nothing in", {"RR#R"}, none, {}},
      // On a colour level a chip of a colour still to collect is worth 10 more.
      {"colour target", {"RRGR"},
       [this] {
         level->target = FieldTarget::Color;
         session->countOfEachTargetCount[0] = 5;
       },
       {"2,0>3,0 33 line@2,0"}},
      {"outside the level's width", {"RRGR"}, [this] { level->width = 3; }, {}},
      // Two special pieces that are no known pair and line nothing up are swapped back, so they are no move
      // (else a board holding only such a pair is never shuffled); nor is a sugar drop beside one.
      {"two special pieces that are no pair",
       {"RG"},
       [this] {
         MakeSpecial(0, 0, "Ladybird");
         MakeSpecial(1, 0, "ColorBomb");
       },
       {}},
      {"a sugar drop beside a special piece", {"DR"}, [this] { MakeSpecial(1, 0, "SimpleBomb"); }, {}},
      {"a registered pair",
       {"RG"},
       [this] {
         MakeSpecial(0, 0, "SimpleBomb");
         MakeSpecial(1, 0, "CrossBomb");
         BombMixEffect::data[{"CrossBomb", "SimpleBomb"}] = "SimpleCrossMixEffect";
       },
       {"0,0>1,0 100 none"}},
      {"a registered pair that also lines up", {"RRGR"},
       [this] {
         MakeSpecial(2, 0, "SimpleBomb");
         MakeSpecial(3, 0, "CrossBomb");
         BombMixEffect::data[{"SimpleBomb", "CrossBomb"}] = "SimpleCrossMixEffect";
       },
       {"2,0>3,0 106 line@2,0"}},
      {"two special pieces of one colour", {"RR"},
       [this] {
         MakeSpecial(0, 0, "SimpleBomb");
         MakeSpecial(1, 0, "CrossBomb");
       },
       {}},
      {"a special piece beside a plain chip", {"RG"}, [this] { MakeSpecial(0, 0, "SimpleBomb"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    c.setup();
    EXPECT_EQ(Moves(), c.moves);
    NextCase();
  }
}

TEST_F(MoveSearchTest, BetterCellGivesTheSolutionAndBothAddUp) {
  Board({"RBY", "RYB", "GRR", "RGG"});
  std::vector<Move> moves = session->FindMoves();
  const Move* swap = nullptr;
  for (const Move& m : moves)
    if (m.fromX == 0 && m.fromY == 0 && m.toX == 0 && m.toY == 1) swap = &m;
  ASSERT_NE(swap, nullptr);
  // G lands in a line of three (6) below, R in a T of five (10) above: the second cell is worth more.
  EXPECT_EQ(swap->potencial, 16);
  ASSERT_TRUE(swap->solution.has_value());
  EXPECT_EQ(swap->solution->y, 1);
  EXPECT_EQ(swap->solution->count, 5);
  EXPECT_TRUE(swap->solution->h && swap->solution->v);
  EXPECT_EQ(swap->solution->chips.front(), At(0, 0));  // the red chip that would move up
}

TEST_F(MoveSearchTest, WallsAndBlocksOnThePairStopTheMoveElsewhereNot) {
  struct Case {
    const char* name;
    Strings rows;
    std::function<void()> setup;
    Strings moves;
  };
  const Strings row = {"RRGR"}, column = {"R", "G", "R", "R"};
  const Case cases[] = {
      {"wall between the pair", row, [this] { WallRight(2, 0); }, {}},
      // The scans look cells up by position, so a wall inside the line parts nothing.
      {"wall inside the line", row, [this] { WallRight(0, 0); }, {"2,0>3,0 6 line@2,0"}},
      {"wall between the line and the pair", row, [this] { WallRight(1, 0); },
       {"2,0>3,0 6 line@2,0"}},
      {"wall above the lower cell of the pair", column, [this] { WallAbove(0, 2); }, {}},
      {"wall inside the vertical line", column, [this] { WallAbove(0, 0); }, {"0,2>0,3 6 line@0,2"}},
      {"block on the chip that moves", row, [this] { Block(3, 0); }, {}},
      {"block on the other cell", row, [this] { Block(2, 0); }, {}},
      // Held under a block, a chip still lines up with the chip swapped in beside it; on a score level the
      // chip beside the block is worth 10 more.
      {"block on a chip of the line", row, [this] { Block(0, 0); }, {"2,0>3,0 16 line@2,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    c.setup();
    EXPECT_EQ(Moves(), c.moves);
    NextCase();
  }
}

TEST_F(MoveSearchTest, BoardIsLeftExactlyAsItWas) {
  Board({"RGBRG", "GRRBB", "BBGRR", "RGRGB"});
  // Shrunk and turned, as during a shuffle, where a change of holder cannot keep a position exactly.
  Slot::folder->transform.localScale = Vector3(0.6f, 0.6f, 0.6f);
  Slot::folder->transform.localRotation = 2.7f;
  struct Held {
    Chip* chip;
    Vector3 position;
    float rotation;
    Vector3 scale;
    int sibling;
    int code;
  };
  auto snapshot = [this] {
    std::vector<Held> all;
    for (const auto& [key, slot] : Slot::all) {
      Chip* c = slot->GetChip();
      Transform& t = c->transform();
      all.push_back({c, t.position(), t.localRotation, t.localScale, t.GetSiblingIndex(),
                     Grid().chips[static_cast<size_t>(slot->x)][static_cast<size_t>(slot->y)]});
    }
    return all;
  };
  std::vector<Held> before = snapshot();
  ASSERT_FALSE(session->FindMoves().empty());
  std::vector<Held> after = snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].chip, before[i].chip);
    EXPECT_EQ(after[i].chip->parentSlot->slot, before[i].chip->parentSlot->slot);
    EXPECT_EQ(after[i].position, before[i].position);  // exactly, not nearly
    EXPECT_EQ(after[i].rotation, before[i].rotation);
    EXPECT_EQ(after[i].scale, before[i].scale);
    EXPECT_EQ(after[i].sibling, before[i].sibling);
    EXPECT_EQ(after[i].code, before[i].code);
  }
  // Nothing was set moving by the tries.
  Frames(3);
  ExpectIdle();
}

TEST_F(MoveSearchTest, NothingWithoutALevelOrAnActiveBoardBuilder) {
  Board({"RRGR"});
  ASSERT_EQ(Moves().size(), 1u);
  LevelProfile::main = nullptr;
  EXPECT_TRUE(session->FindMoves().empty());
  LevelProfile::main = level;
  fieldAssistant->gameObject()->SetActive(false);
  EXPECT_TRUE(session->FindMoves().empty());
}

TEST_F(MoveSearchTest, AnalizSwapExchangesHoldersNotPlaces) {
  Board({"RG."});
  Chip* red = At(0, 0);
  Chip* green = At(1, 0);
  const Vector3 redAt = red->transform().position();
  const Move pair{0, 0, 1, 0, std::nullopt, 0};
  session->AnalizSwap(pair);
  EXPECT_EQ(At(0, 0), green);
  EXPECT_EQ(At(1, 0), red);
  EXPECT_EQ(Grid().chips[0][0], 1);  // the board's grid follows
  EXPECT_EQ(Grid().chips[1][0], 0);
  EXPECT_TRUE(Chip::SamePosition(red->transform().position(), redAt));
  session->AnalizSwap(pair);
  EXPECT_EQ(At(0, 0), red);
  EXPECT_EQ(At(1, 0), green);
  // With one cell empty nothing is exchanged.
  session->AnalizSwap({1, 0, 2, 0, std::nullopt, 0});
  EXPECT_EQ(At(1, 0), green);
  EXPECT_EQ(At(2, 0), nullptr);
}

// The search settles most pairs by colour alone; trying every pair in the holders, as the rules describe
// it, must give the same list on any board.
TEST_F(MoveSearchTest, AgreesWithTryingEverySwap) {
  auto reference = [this] { return TryingEverySwap(Describe); };

  Random::InitState(7);
  const std::string letters = "RRRGGGBBUSD.#";
  int withMoves = 0;
  for (int round = 0; round < 300; round++) {
    SCOPED_TRACE(round);
    int w = Random::Range(2, 7), h = Random::Range(2, 7);
    Strings rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), 'R'));
    for (std::string& r : rows)
      for (char& c : r) c = letters[static_cast<size_t>(Random::Range(0, static_cast<int>(letters.size())))];
    Board(rows);
    session->squareCombination = round % 4 != 0;
    for (int k = 0; k < 2; k++) {
      int x = Random::Range(0, w), y = Random::Range(0, h);
      if (Random::Range(0, 2) == 0 && x + 1 < w) WallRight(x, y);
      if (Random::Range(0, 2) == 0 && y + 1 < h) WallAbove(x, y);
      if (!Slot::GetSlot(x, y)) continue;
      if (At(x, y) && Random::Range(0, 3) == 0) MakeSpecial(x, y, "SimpleBomb");
      if (Random::Range(0, 4) == 0) Block(x, y);
    }
    Strings found = Moves();
    EXPECT_EQ(found, reference());
    withMoves += !found.empty();
    NextCase();
  }
  EXPECT_GT(withMoves, 100);  // the boards are not all trivial

  // The largest board is looked at on colour bit boards, a wider one pair by pair: both agree.
  for (int w : {12, 13}) {
    SCOPED_TRACE(w);
    Strings rows(12, std::string(static_cast<size_t>(w), 'R'));
    for (std::string& r : rows)
      for (char& c : r) c = letters[static_cast<size_t>(Random::Range(0, 9))];  // colours and universal chips
    Board(rows);
    session->squareCombination = true;
    Strings found = Moves();
    EXPECT_GT(found.size(), 10u);
    EXPECT_EQ(found, reference());
    NextCase();
  }
}

// Blast pieces are valued by what they reach after the swap, which the grid works out for itself; the search
// must still give exactly what trying each swap in the holders gives: the same moves, worth, kind of
// solution and chips, on boards with every kind of piece, chains of blasts reaching each other, blockers,
// jelly, sugar drops and chips being destroyed, under every target.
TEST_F(MoveSearchTest, BlastPiecesBlockersAndSugarAgreeWithTryingEverySwap) {
  auto describe = [](const Move& m) {
    std::string s = Describe(m);
    if (!m.solution) return s;
    s += " id" + std::to_string(m.solution->id) + " n" + std::to_string(m.solution->count) + " p" +
         std::to_string(m.solution->potential) + " h" + std::to_string(m.solution->h) + "v" +
         std::to_string(m.solution->v) + ":";
    for (Chip* c : m.solution->chips) {
      Slot* at = c->parentSlot->slot;
      s += " " + std::to_string(at->x) + "," + std::to_string(at->y);
    }
    return s;
  };
  auto reference = [&] { return TryingEverySwap(describe); };
  auto found = [&] {
    Strings list;
    for (const Move& m : session->FindMoves()) {
      // Described the same way: with the pair exchanged, as the reference sees it.
      session->AnalizSwap(m);
      list.push_back(describe(m));
      session->AnalizSwap(m);
    }
    return list;
  };
  auto blast = [](int x, int y, int kind) {
    Chip* c = At(x, y);
    if (!c || c->id < 0 || c->id == Chip::universalColor || c->powerId != 0) return;
    c->powerId = kind;  // 5: a ladybird, which takes only itself
    GameObject* go = c->gameObject();
    if (kind == 1) go->AddComponent<SimpleBomb>();
    if (kind == 2) go->AddComponent<CrossBomb>();
    if (kind == 3) go->AddComponent<ColorBomb>();
    if (kind == 4) {
      c->id = Chip::universalColor;
      c->parentSlot->slot->WriteField(&Field::chips, c->id);
      go->AddComponent<RainbowHeart>();
    }
  };

  auto jelly = [](int x, int y) {
    Slot* slot = Slot::GetSlot(x, y);
    if (slot->GetJelly()) return;
    slot->SetJelly(GameObject::Create("Jelly", &slot->transform())->AddComponent<Jelly>());
  };

  // A rainbow heart takes a cross bomb without setting it off, so a chip being destroyed in the cross's row
  // counts only when the bomb's ring reaches the cross before the heart: the walk's order shows.
  for (bool heartLeft : {true, false}) {
    SCOPED_TRACE(heartLeft ? "heart left of the bomb" : "heart right of the bomb");
    Board({"RG...", "RRBGY", "GRBYG"});
    blast(heartLeft ? 0 : 2, 1, 4);
    blast(heartLeft ? 2 : 0, 1, 2);
    blast(1, 1, 1);
    At(4, 1)->destroying = true;
    EXPECT_EQ(found(), reference());
    NextCase();
  }

  Random::InitState(11);
  const std::string letters = "RRRGGGBBBUSD.";
  const FieldTarget targets[] = {FieldTarget::None, FieldTarget::Block, FieldTarget::Color, FieldTarget::SugarDrop,
                                 FieldTarget::Jelly};
  int withBlastMoves = 0;
  for (int round = 0; round < 200; round++) {
    SCOPED_TRACE(round);
    // Now and then the largest board, crowded with pieces, so chains run through rows, colours and the heart.
    const bool crowded = round % 10 == 9;
    int w = crowded ? 12 : Random::Range(3, 8), h = crowded ? 12 : Random::Range(3, 8);
    Strings rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w), 'R'));
    for (std::string& r : rows)
      for (char& c : r) c = letters[static_cast<size_t>(Random::Range(0, static_cast<int>(letters.size())))];
    Board(rows);
    level->target = targets[round % 5];
    session->countOfEachTargetCount[static_cast<size_t>(Random::Range(0, 3))] = 4;
    Slot::GetSlot(Random::Range(0, w), 0)->sugarDropSlot = true;
    const int pieces = crowded ? 40 : Random::Range(1, 9);
    for (int k = 0; k < pieces; k++) blast(Random::Range(0, w), Random::Range(0, h), Random::Range(1, 6));
    for (int k = 0; k < 2; k++) {
      int x = Random::Range(0, w), y = Random::Range(0, h);
      if (Random::Range(0, 2) == 0) Block(x, y);
      if (Random::Range(0, 2) == 0) jelly(Random::Range(0, w), Random::Range(0, h));
    }
    // A chip on its way out: no blast takes it twice, a rainbow heart not at all.
    if (round % 6 == 5)
      if (Chip* c = At(Random::Range(0, w), Random::Range(0, h))) c->destroying = true;
    Strings moves = found();
    EXPECT_EQ(moves, reference());
    bool blastMove = false;
    for (const Move& m : session->FindMoves())
      if (m.solution)
        for (Chip* c : m.solution->chips) blastMove |= c->powerId >= 1 && c->powerId <= 4;
    withBlastMoves += blastMove;
    NextCase();
  }
  EXPECT_GT(withBlastMoves, 40);  // the blasts are often in the solutions found
}
