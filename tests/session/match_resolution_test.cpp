// Match resolution: acceptance of disjoint solutions by potential, points, events, the hits beside the
// matched chips, the special-piece rules at the chip moved last, and the detection routine driving it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ContentAssistant.h"
#include "session/MatchFixture.h"
#include "support/BoardScene.h"
#include "support/LogCapture.h"

namespace {
using Solution = SessionAssistant::Solution;
using Combinations = SessionAssistant::Combinations;

Solution LineAt(int x, int y) { return *Slot::GetSlot(x, y)->slotForChip->MatchAnaliz(); }
Solution SquareAt(int x, int y) { return *Slot::GetSlot(x, y)->slotForChip->MatchSquareAnaliz(); }

int Destroying(const std::vector<std::pair<int, int>>& cells) {
  int n = 0;
  for (auto [x, y] : cells)
    if (Chip* chip = Slot::GetSlot(x, y)->GetChip(); chip && chip->destroying) n++;
  return n;
}
}  // namespace

class MatchResolutionTest : public MatchFixture {
 protected:
  void Resolve() {
    std::vector<Solution> found = session->FindSolutions();
    session->MatchSolutions(found);
  }
};

TEST_F(MatchResolutionTest, LoneLineOfThreeResolvesOnce) {
  Board({"RRRG"});
  Resolve();
  EXPECT_EQ(session->score, 9);
  EXPECT_EQ(session->eventCount, 1);
  EXPECT_EQ(Destroying({{0, 0}, {1, 0}, {2, 0}}), 3);
  EXPECT_FALSE(At(3, 0)->destroying);
  // The plain chips' own routines take them off the board.
  Frames(30);
  for (int x = 0; x < 3; x++) EXPECT_EQ(At(x, 0), nullptr) << x;
  EXPECT_NE(At(3, 0), nullptr);
  EXPECT_EQ(session->matching, 0);
}

TEST_F(MatchResolutionTest, PointsGrowWithTheSolutionSize) {
  // Per chip 10 * 2^(n - 3) / n, rounded; the sizes a line can reach on a wide board.
  const std::pair<int, int> table[] = {{3, 9}, {4, 20}, {5, 40}, {6, 78}, {7, 161}, {8, 320}, {9, 639}};
  for (auto [n, points] : table) {
    SCOPED_TRACE(n);
    Board({std::string(static_cast<size_t>(n), 'B')});
    std::vector<Solution> one = {LineAt(0, 0)};
    session->MatchSolutions(one);
    EXPECT_EQ(session->score, points);
    NextCase();
  }
}

TEST_F(MatchResolutionTest, BestSolutionWinsAndOverlappingOnesAreDropped) {
  Board({"R..", "R..", "RRR"});
  // The corner's solution comes last here; sorting by potential puts it first.
  std::vector<Solution> list = {LineAt(2, 0), LineAt(0, 2), LineAt(1, 0), LineAt(0, 0)};
  ASSERT_EQ(list.back().potential, 10);
  ASSERT_EQ(list.front().potential, 6);
  session->MatchSolutions(list);
  EXPECT_EQ(list.front().x, 0);
  EXPECT_EQ(list.front().y, 0);
  EXPECT_EQ(session->score, 40);
  EXPECT_EQ(session->eventCount, 1);
  EXPECT_EQ(Destroying({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}), 5);
}

TEST_F(MatchResolutionTest, SeparateLinesAreEachAnEvent) {
  Board({"GGG", "BYP", "RRR"});
  Resolve();
  EXPECT_EQ(session->eventCount, 2);
  EXPECT_EQ(session->score, 18);
}

TEST_F(MatchResolutionTest, NothingHappensWhileNotPlaying) {
  Board({"RRR"});
  session->isPlaying = false;
  Resolve();
  EXPECT_EQ(session->score, 0);
  EXPECT_EQ(session->eventCount, 0);
  EXPECT_EQ(Destroying({{0, 0}, {1, 0}, {2, 0}}), 0);
}

TEST_F(MatchResolutionTest, OnlyCellsStillHoldingAChipAreFree) {
  Board({"RRRR"});
  std::vector<Solution> list = {LineAt(0, 0)};
  // The chip at the end has left its slot since detection: the solution is dropped whole.
  At(3, 0)->ParentRemove();
  session->MatchSolutions(list);
  EXPECT_EQ(session->eventCount, 0);
  EXPECT_EQ(Destroying({{0, 0}, {1, 0}, {2, 0}}), 0);
}

TEST_F(MatchResolutionTest, UniversalChipGoesWithTheLineItCompletes) {
  Board({"RUR"});
  std::vector<Solution> one = {LineAt(0, 0)};
  session->MatchSolutions(one);
  EXPECT_EQ(session->score, 9);
  EXPECT_EQ(Destroying({{0, 0}, {1, 0}, {2, 0}}), 3);
}

TEST_F(MatchResolutionTest, ChipNoLongerReadyEndsTheWalk) {
  // Blocks above the two end chips show which chips hit their neighbours.
  Board({"...", "RRR"});
  CountingBlock* overFirst = PutBlock(0, 1);
  CountingBlock* overLast = PutBlock(2, 1);
  std::vector<Solution> one = {LineAt(0, 0)};  // chips: (0,0), (1,0), (2,0)
  SetMoving(At(1, 0));
  session->MatchSolutions(one);
  EXPECT_EQ(session->eventCount, 1);
  EXPECT_EQ(session->score, 3);
  EXPECT_TRUE(At(0, 0)->destroying);
  EXPECT_FALSE(At(1, 0)->destroying);
  EXPECT_FALSE(At(2, 0)->destroying);
  EXPECT_EQ(overFirst->hits, 1);
  EXPECT_EQ(overLast->hits, 0);
}

TEST_F(MatchResolutionTest, MatchedChipsHitTheirNeighbours) {
  Board({"R...", "R..S", "RRRS"});
  // (1, 1) is beside two matched chips: (0, 1) and (1, 0).
  CountingBlock* inTheCorner = PutBlock(1, 1);
  CountingBlock* diagonal = PutBlock(2, 2);
  Resolve();
  EXPECT_EQ(inTheCorner->hits, 2);
  EXPECT_EQ(diagonal->hits, 0);
  // The stone beside (2, 0) goes, the one diagonal to it stays.
  EXPECT_TRUE(At(3, 0)->destroying);
  EXPECT_FALSE(At(3, 1)->destroying);
  EXPECT_EQ(session->score, 40);
  Frames(30);
  EXPECT_EQ(session->score, 50);  // the stone's own 10
}

class PieceRulesTest : public MatchResolutionTest {
 protected:
  void SetUp() override {
    MatchResolutionTest::SetUp();
    content = GameObject::Create("Content")->AddComponent<ContentAssistant>();
    for (const char* kind : {"A", "B", "C", "D"}) {
      session->powerups.push_back({kind, std::string("Piece") + kind, true, 0, ""});
      for (const std::string& colour : Chip::chipTypes) {
        std::string key = std::string("Piece") + kind + colour;
        content->Register(key, [key] {
          GameObject* go = GameObject::Create(key);
          go->AddComponent<Chip>()->chipType = "Piece";
          return go;
        });
      }
    }
  }

  // The name of the piece now in the slot, or "" when the slot keeps a chip of the match.
  static std::string PieceAt(int x, int y) {
    Chip* chip = At(x, y);
    return chip && chip->chipType == "Piece" ? chip->gameObject()->name() : "";
  }
  // Every piece made on the board.
  static std::vector<std::string> Pieces(int w, int h) {
    std::vector<std::string> names;
    for (int x = 0; x < w; x++)
      for (int y = 0; y < h; y++)
        if (std::string name = PieceAt(x, y); !name.empty()) names.push_back(name);
    return names;
  }

  ContentAssistant* content = nullptr;
};

TEST_F(PieceRulesTest, FirstFittingRuleByPriorityMakesThePiece) {
  Combinations square, lineOfFive, lineOfFour;
  square.priority = 0;
  square.powerup = "A";
  square.square = true;
  lineOfFive.priority = 1;
  lineOfFive.powerup = "B";
  lineOfFive.vertical = false;
  lineOfFive.minCount = 5;
  lineOfFour = lineOfFive;
  lineOfFour.priority = 2;
  lineOfFour.powerup = "C";
  lineOfFour.minCount = 4;
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool squareScan;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"horizontal line of four", {"GGGG"}, false, {"PieceCGreen"}},
      {"horizontal line of five", {"GGGGG"}, false, {"PieceBGreen"}},
      {"square", {"GG", "GG"}, true, {"PieceAGreen"}},
      {"vertical line of four: horizontal required", {"G", "G", "G", "G"}, false, {}},
      {"line of three", {"GGG"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    session->combinations = {square, lineOfFive, lineOfFour};
    std::vector<Solution> one = {c.squareScan ? SquareAt(0, 0) : LineAt(0, 0)};
    session->MatchSolutions(one);
    EXPECT_EQ(Pieces(static_cast<int>(c.rows[0].size()), static_cast<int>(c.rows.size())), c.pieces);
    NextCase();
  }
}

TEST_F(PieceRulesTest, LineRuleWithoutDirectionsFitsBigEnoughSquares) {
  Combinations any;
  any.powerup = "D";
  any.horizontal = any.vertical = false;
  any.minCount = 4;
  Board({"YY", "YY"});
  session->combinations = {any};
  std::vector<Solution> one = {SquareAt(0, 0)};
  session->MatchSolutions(one);
  EXPECT_EQ(Pieces(2, 2), std::vector<std::string>{"PieceDYellow"});
}

TEST_F(PieceRulesTest, PieceTakesThePlaceOfThePlainChipMovedLast) {
  Combinations four;
  four.powerup = "C";
  four.vertical = false;
  Board({"RRRR"});
  session->combinations = {four};
  At(1, 0)->movementID = 7;
  At(2, 0)->movementID = 9;
  At(3, 0)->movementID = 12;
  At(3, 0)->chipType = "SimpleBomb";  // a special piece in the match is passed over
  std::vector<Solution> one = {LineAt(0, 0)};
  session->MatchSolutions(one);
  EXPECT_EQ(PieceAt(2, 0), "PieceCRed");
  EXPECT_EQ(one.front().chips.front()->movementID, 12);
  // The piece took the slot; the matched chip there is let go and still goes off.
  Frames(30);
  EXPECT_EQ(PieceAt(2, 0), "PieceCRed");
  for (int x : {0, 1, 3}) EXPECT_EQ(At(x, 0), nullptr) << x;
}

TEST_F(PieceRulesTest, TagsAreWrittenForEachFittingRuleTried) {
  Combinations first, second, unfitting;
  first.powerup = "C";
  first.vertical = false;
  first.tag = "Tag1";
  second = first;
  second.powerup = "B";
  second.tag = "Tag3";
  unfitting = first;
  unfitting.minCount = 9;
  unfitting.tag = "Tag2";
  struct Case {
    const char* name;
    const char* chipType;
    std::vector<std::string> lines;
  };
  // Without a plain chip no rule can place a piece, so the search goes through every fitting rule.
  const Case cases[] = {
      {"the first fitting rule places the piece", "SimpleChip", {"Tag 1 combination..."}},
      {"no plain chip: every fitting rule is tried", "SimpleBomb", {"Tag 1 combination...", "Tag 3 combination..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board({"PPPP"});
    session->combinations = {unfitting, first, second};
    for (int x = 0; x < 4; x++) At(x, 0)->chipType = c.chipType;
    LogCapture log;
    std::vector<Solution> one = {LineAt(0, 0)};
    session->MatchSolutions(one);
    EXPECT_EQ(log.Take(), c.lines);
    NextCase();
  }
}

TEST_F(PieceRulesTest, OnlyTheThreeTagsWriteALine) {
  const std::pair<const char*, const char*> table[] = {
      {"Tag1", "Tag 1 combination..."}, {"Tag2", "Tag 2 combination..."}, {"Tag3", "Tag 3 combination..."},
      {"", nullptr}, {"Tag4", nullptr}, {"tag1", nullptr}};
  for (auto [tag, line] : table) {
    SCOPED_TRACE(tag);
    Board({"OOO"});
    Combinations rule;
    rule.powerup = "Unknown";  // names no kind: nothing is made, the tag is still written
    rule.minCount = 3;
    rule.vertical = false;
    rule.tag = tag;
    session->combinations = {rule};
    LogCapture log;
    std::vector<Solution> one = {LineAt(0, 0)};
    session->MatchSolutions(one);
    std::vector<std::string> lines = log.Take();
    if (line)
      EXPECT_EQ(lines, std::vector<std::string>{line});
    else
      EXPECT_TRUE(lines.empty());
    NextCase();
  }
}

class DetectionRoutineTest : public MatchResolutionTest {
 protected:
  void StartDetection() { session->StartRoutine(session->FindingSolutionsRoutine()); }
  static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(DetectionRoutineTest, RunsOnceTheNewestMovementHasSettled) {
  Board({"RRR"});
  for (int x = 0; x < 3; x++) At(x, 0)->destroyable = false;  // the line stays, so it could match again
  StartDetection();
  Seconds(1);
  EXPECT_EQ(session->eventCount, 0);  // no movement yet
  session->GetMovementID();
  Seconds(0.15f);
  EXPECT_EQ(session->eventCount, 0);
  Seconds(0.15f);
  EXPECT_EQ(session->eventCount, 1);
  EXPECT_EQ(session->score, 9);
  Seconds(1);
  EXPECT_EQ(session->eventCount, 1);  // that movement has been handled
  session->GetMovementID();
  Seconds(0.3f);
  EXPECT_EQ(session->eventCount, 2);
}

TEST_F(DetectionRoutineTest, WaitsWhileNotPlaying) {
  Board({"RRR"});
  session->isPlaying = false;
  StartDetection();
  session->GetMovementID();
  Seconds(1);
  EXPECT_EQ(session->eventCount, 0);
  session->isPlaying = true;
  Seconds(0.3f);
  EXPECT_EQ(session->eventCount, 1);
}

TEST_F(DetectionRoutineTest, AfterAWaveWithoutMatchWaitsUntilMatchingMayStart) {
  Board({"RRG"});
  StartDetection();
  session->GetMovementID();
  Seconds(0.3f);  // detected: nothing
  session->animate = 1;  // a swap is under way
  At(2, 0)->id = 0;
  session->GetMovementID();
  Seconds(1);
  EXPECT_EQ(session->eventCount, 0);
  session->animate = 0;
  Seconds(0.35f);
  EXPECT_EQ(session->eventCount, 1);
}

// The same road on a board made by the board builder, with the plain chips of the templates and the
// authored special-piece rules: a line of four leaves a cross bomb where the chip moved last.
class ResolutionOnBuiltBoardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Scene::Teardown();
    LevelProfile::main = nullptr;
  }
};

TEST_F(ResolutionOnBuiltBoardTest, LineOfFourLeavesACrossBomb) {
  BoardScene scene;
  // The cross bomb's templates come with the special pieces; until then a stand-in of the same name.
  for (const std::string& colour : Chip::chipTypes)
    if (!scene.content->HasItem("CrossBomb" + colour))
      scene.content->Register("CrossBomb" + colour, [] { return GameObject::Create("")->AddComponent<Chip>()->gameObject(); });
  std::shared_ptr<LevelProfile> level = BoardScene::NewLevel(5, 1);
  const int codes[] = {1, 1, 1, 1, 2};  // logical colours; the board maps them to real ones
  for (int x = 0; x < 5; x++) level->SetChip(x, 0, codes[x]);
  ASSERT_GE(scene.Build(level), 0);
  BoardScene::SettleAll();
  scene.session->isPlaying = true;
  int colour = BoardScene::ChipAt(0, 0)->id;
  BoardScene::ChipAt(2, 0)->movementID = 5;

  std::vector<Solution> found = scene.session->FindSolutions();
  scene.session->MatchSolutions(found);
  EXPECT_EQ(scene.session->score, 20);
  EXPECT_EQ(scene.session->eventCount, 1);
  Chip* piece = BoardScene::ChipAt(2, 0);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->gameObject()->name(), "CrossBomb" + Chip::chipTypes[static_cast<size_t>(colour)]);

  BoardScene::Frames(30);
  for (int x : {0, 1, 3}) EXPECT_EQ(BoardScene::ChipAt(x, 0), nullptr) << x;
  EXPECT_EQ(BoardScene::ChipAt(2, 0), piece);
  EXPECT_NE(BoardScene::ChipAt(4, 0), nullptr);
  EXPECT_EQ(scene.session->matching, 0);
}
