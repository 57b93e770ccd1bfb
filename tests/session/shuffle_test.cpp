// Shuffling: when it acts and when not, what it leaves (a move, no ready match, sugar drops and blocked
// chips in place, an idle board), the board that cannot be helped, the routine that checks after each
// event, the raw pass and the instant swap; and the whole of it on the game's own board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "session/AnimationAssistant.h"
#include "session/MoveFixture.h"
#include "support/BoardScene.h"
#include "ui/AudioAssistant.h"
#include "ui/GamePauseObject.h"
#include "ui/UIAssistant.h"

namespace {
using Strings = std::vector<std::string>;

constexpr int kSecond = 60;  // frames
// The shrink and the grow take 20 frames each; the attempts one frame each.
constexpr int kLongestShuffle = 20 + 102 + 20 + 5;

std::string Sorted(const Strings& rows) {
  std::string all;
  for (const std::string& r : rows) all += r;
  std::sort(all.begin(), all.end());
  return all;
}
}  // namespace

class ShuffleTest : public MoveFixture {
 protected:
  void SetUp() override {
    MoveFixture::SetUp();
    KeyValueStore::UseMemory();
    Random::InitState(11);
    GameObject* audio = GameObject::Create("Audio");
    audio->AddComponent<AudioSource>();
    audio->AddComponent<AudioSource>();
    auto* sounds = audio->AddComponent<AudioAssistant>();
    // Silent clips named as their sounds, so the list of played clips reads as sound names.
    for (const char* name : {"Shuffle", "YouLose"})
      sounds->sounds.push_back({name, {AudioClip::Create(name, std::vector<float>(10, 0.f), 1, 100)}});
    GameObject* ui = GameObject::Create("UI");
    ui->AddComponent<GamePauseObject>();  // keeps the game clock running
    auto* pages = ui->AddComponent<UIAssistant>();
    for (const char* name : {"Field", "YouLose"}) {
      pages->pages.emplace_back();
      pages->pages.back().name = name;
    }
    mark = backend.audio.Mark();
  }

  // Runs the shuffle to its end; false when it was still running after the longest a shuffle takes.
  bool RunShuffle(bool f) {
    RoutineHandle shuffle = session->StartRoutine(session->Shuffle(f));
    return StepUntil([&] { return !shuffle.IsRunning(); }, kLongestShuffle);
  }
  Strings Sounds() const { return backend.audio.NamesSince(mark); }

  // Steps until every chip has reached its holder and the board is idle.
  static bool Settle() {
    return StepUntil(
        [] {
          if (!SessionAssistant::main->CanIWait()) return false;
          for (const auto& [key, slot] : Slot::all)
            if (Chip* chip = slot->GetChip();
                chip && !Chip::SamePosition(chip->transform().position(), slot->transform().position()))
              return false;
          return true;
        },
        3 * kSecond);
  }

  void ExpectMoveAndNoMatch() {
    EXPECT_FALSE(session->FindMoves().empty());
    EXPECT_TRUE(session->FindSolutions().empty());
  }

  HeadlessBackend backend;  // records the sounds
  size_t mark = 0;
};

TEST_F(ShuffleTest, NothingHappensWithAMoveUnforcedOrWhileNotPlaying) {
  struct Case {
    const char* name;
    bool f;
    bool playing;
    bool falling;
  };
  const Case cases[] = {{"a move, not forced", false, true, false},
                        {"forced, not playing", true, false, false},
                        {"forced, chips still falling", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board({"BGBY", "RRGR"});
    session->isPlaying = c.playing;
    session->gravity = c.falling ? 1 : 0;
    const Strings before = Picture();
    RoutineHandle shuffle = session->StartRoutine(session->Shuffle(c.f));
    EXPECT_FALSE(shuffle.IsRunning());  // ended at once
    Frames(30);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(session->eventCount, 0);
    EXPECT_EQ(session->isPlaying, c.playing);
    EXPECT_EQ(Slot::folder->transform.localScale, Vector3::one());
    session->gravity = 0;
    NextCase();
  }
}

TEST_F(ShuffleTest, ForcedShuffleMixesEvenWithAMove) {
  Board({"RGBYP", "GBYPR", "BYPRG", "YPRGB", "RRGBY"});
  ASSERT_FALSE(session->FindMoves().empty());
  const Strings before = Picture();
  ASSERT_TRUE(RunShuffle(true));
  EXPECT_NE(Picture(), before);
  EXPECT_EQ(Sorted(Picture()), Sorted(before));  // the same chips, elsewhere
  EXPECT_GE(session->eventCount, 1);
  ExpectMoveAndNoMatch();
  EXPECT_EQ(Sounds(), Strings{"Shuffle"});
  EXPECT_TRUE(session->isPlaying);
  EXPECT_EQ(Slot::folder->transform.localScale, Vector3::one());
  EXPECT_EQ(Slot::folder->transform.localRotation, 0.f);
}

TEST_F(ShuffleTest, BoardWithoutAMoveGetsOneAndKeepsSugarDropsAndBlockedChips) {
  for (uint32_t seed = 1; seed <= 12; seed++) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    Strings rows = NoMoveRows(6, 6);
    rows[0][0] = rows[2][3] = rows[5][5] = 'D';
    Board(rows);
    Block(2, 3);
    const std::map<std::string, Chip*> fixed = {
        {"0,5", At(0, 5)}, {"3,3", At(3, 3)}, {"5,0", At(5, 0)}, {"2,3", At(2, 3)}};
    ASSERT_TRUE(session->FindMoves().empty());
    const Strings before = Picture();

    RoutineHandle shuffle = session->StartRoutine(session->Shuffle(false));
    Frames(5);
    // Play is held while the board, shrunk, is mixed.
    EXPECT_FALSE(session->isPlaying);
    EXPECT_LT(Slot::folder->transform.localScale.x, 1.f);
    ASSERT_TRUE(StepUntil([&] { return !shuffle.IsRunning(); }, kLongestShuffle));

    EXPECT_TRUE(session->isPlaying);
    EXPECT_NE(Picture(), before);
    ExpectMoveAndNoMatch();
    for (const auto& [cell, chip] : fixed) {
      int x = cell[0] - '0', y = cell[2] - '0';
      EXPECT_EQ(At(x, y), chip) << cell;
    }
    // The chips travel to their new slots; then the board is at rest with nothing left counted.
    EXPECT_TRUE(Settle());
    ExpectIdle();
    ExpectMoveAndNoMatch();
    NextCase();
  }
}

TEST_F(ShuffleTest, BoardNoMixCanHelpGivesUpAfter101AttemptsAndTheTargetDecides) {
  struct Case {
    const char* name;
    Strings rows;
    bool reached;  // what the target routine decides once the shuffle has given up
  };
  const Case cases[] = {
      {"no colour has three chips", {"RRG", "GBB", "YYP"}, false},
      // Mixing trades chips between slots that hold one, so these never come together.
      {"too few chips to meet", {"R.R", "...", "..R"}, false},
      {"the goal reached meanwhile", {"RRG", "GBB", "YYP"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.rows);
    RoutineHandle shuffle = session->StartRoutine(session->Shuffle(false));
    ASSERT_TRUE(StepUntil([this] { return session->shuffleGaveUp; }, kLongestShuffle));
    // One mix after the shrink, then one per failed attempt: 1 + 101.
    EXPECT_EQ(session->eventCount, 102);
    EXPECT_FALSE(session->isPlaying);
    // The loss is the session's to show, along its own path.
    Frames(30);
    EXPECT_TRUE(shuffle.IsRunning());
    EXPECT_TRUE(Sounds().empty());

    session->reachedTheTarget = c.reached;
    session->targetRoutineIsOver = true;
    ASSERT_TRUE(StepUntil([&] { return !shuffle.IsRunning(); }, kLongestShuffle));
    // Handed back for the win, or left shrunk and held for the loss.
    EXPECT_EQ(session->isPlaying, c.reached);
    EXPECT_EQ(Slot::folder->transform.localScale.x == 1.f, c.reached);
    EXPECT_TRUE(Sounds().empty());
    NextCase();
  }
}

TEST_F(ShuffleTest, ShuffleRoutineChecksAfterEachEventOnceTheBoardIsIdle) {
  struct Case {
    const char* name;
    bool targetRoutineIsOver;
    bool shuffles;
  };
  const Case cases[] = {{"playing on", false, true}, {"goal routine over", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(NoMoveRows(5, 5));
    const Strings before = Picture();
    session->targetRoutineIsOver = c.targetRoutineIsOver;
    session->StartRoutine(session->ShuffleRoutine());
    // No event yet: the board is as dealt and is not looked at.
    Frames(3 * kSecond);
    EXPECT_TRUE(session->isPlaying);
    // A swap that made no match: busy while it plays, and an event at its end.
    session->animate = 1;
    Frames(12);
    session->EventCounter();
    session->animate = 0;
    Frames(kSecond - 5);
    EXPECT_TRUE(session->isPlaying);  // not idle for a whole second since the check began
    EXPECT_EQ(StepUntil([this] { return !session->isPlaying; }, 2 * kSecond), c.shuffles);
    EXPECT_TRUE(StepUntil([this] { return session->isPlaying; }, kLongestShuffle));
    if (c.shuffles)
      ExpectMoveAndNoMatch();
    else
      EXPECT_EQ(Picture(), before);
    NextCase();
  }
}

// The routine's idle wait ends a frame after it last looked; a piece striking in that frame (a ladybird's
// hit sets chips falling) must not have its board taken with chips in mid-air.
TEST_F(ShuffleTest, ABoardThatGetsBusyInTheLastFrameOfTheWaitIsNotTaken) {
  for (int idleFrames = kSecond - 8; idleFrames <= kSecond + 8; idleFrames++) {
    SCOPED_TRACE(idleFrames);
    Board(NoMoveRows(5, 5));
    session->StartRoutine(session->ShuffleRoutine());
    session->EventCounter();
    Frames(idleFrames);
    if (!session->isPlaying) {  // taken already, at rest
      NextCase();
      continue;
    }
    session->gravity = 1;
    Frames(1);
    EXPECT_TRUE(session->isPlaying);
    session->gravity = 0;
    // The event is still unchecked: the shuffle comes once the board has rested again.
    EXPECT_TRUE(StepUntil([this] { return !session->isPlaying; }, 2 * kSecond));
    NextCase();
  }
}

TEST_F(ShuffleTest, RawShuffleLeavesSugarDropsAndBlockedChipsAndDrawsNothing) {
  for (uint32_t seed = 1; seed <= 30; seed++) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    Board({"RGDBY", "D#RRG", "BGYDB", "PR.GD", "YBPOR"});
    Block(4, 0);
    std::vector<Slot*> slots;
    std::map<Slot*, Chip*> held;
    std::map<Chip*, Vector3> drawn;
    for (const auto& [key, slot] : Slot::all) {
      slots.push_back(slot);
      held[slot] = slot->GetChip();
      if (Chip* chip = slot->GetChip()) drawn[chip] = chip->transform().position();
    }
    session->RawShuffle(slots);
    EXPECT_EQ(session->eventCount, 1);
    int moved = 0;
    for (Slot* slot : slots) {
      Chip* now = slot->GetChip();
      Chip* was = held[slot];
      const bool fixed = !was || was->chipType == "SugarChip" || slot->GetBlock();
      if (fixed) {
        EXPECT_EQ(now, was) << slot->key();
      }
      if (!now) continue;
      moved += now != was;
      EXPECT_EQ(now->parentSlot.Get(), slot->slotForChip);
      ASSERT_TRUE(drawn.count(now));
      // It travels there later, in play.
      EXPECT_TRUE(Chip::SamePosition(now->transform().position(), drawn[now])) << slot->key();
    }
    EXPECT_GT(moved, 0);
    NextCase();
  }
}

TEST_F(ShuffleTest, InstantSwapTradesHoldersAndTakesNewMovementIds) {
  Board({"RGBY"});
  Block(3, 0);
  Chip* red = At(0, 0);
  Chip* green = At(1, 0);
  Chip* blue = At(2, 0);
  Chip* yellow = At(3, 0);
  session->lastMovementId = 40;
  AnimationAssistant::SwapTwoItemNow(red, green);
  EXPECT_EQ(At(0, 0), green);
  EXPECT_EQ(At(1, 0), red);
  EXPECT_EQ(red->movementID, 41);  // the first chip first
  EXPECT_EQ(green->movementID, 42);
  EXPECT_EQ(Grid().chips[0][0], green->id);
  EXPECT_EQ(Grid().chips[1][0], red->id);

  blue->ParentRemove();  // no holder to trade
  AnimationAssistant::SwapTwoItemNow(red, red);
  AnimationAssistant::SwapTwoItemNow(red, nullptr);
  AnimationAssistant::SwapTwoItemNow(green, yellow);  // under a block
  AnimationAssistant::SwapTwoItemNow(yellow, green);
  AnimationAssistant::SwapTwoItemNow(green, blue);
  EXPECT_EQ(session->lastMovementId, 42);
  EXPECT_EQ(At(0, 0), green);
  EXPECT_EQ(At(1, 0), red);
  EXPECT_EQ(At(3, 0), yellow);
}

// The shuffle as it runs on the board the builder makes, with detection and the hint running beside it.
class ShuffleOnTheGameBoardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Scene::Teardown();
    LevelProfile::main = nullptr;
  }
};

TEST_F(ShuffleOnTheGameBoardTest, NoMoveLeftIsShuffledAndTheHintFollows) {
  Random::InitState(3);
  BoardScene scene;
  auto level = BoardScene::NewLevel(6, 6);
  level->chipCount = 6;
  // Colour codes that repeat no sooner than three cells down and six across: no move.
  for (int x = 0; x < 6; x++)
    for (int y = 0; y < 6; y++) level->SetChip(x, BoardScene::AuthoringRow(*level, y), (x + 2 * y) % 6 + 1);
  ASSERT_GE(scene.Build(level), 0);
  BoardScene::SettleAll();
  SessionAssistant& session = *scene.session;
  session.isPlaying = true;
  ASSERT_TRUE(session.FindMoves().empty());
  session.StartRoutine(session.FindingSolutionsRoutine());
  session.StartRoutine(session.ShuffleRoutine());
  session.StartRoutine(session.ShowingHintRoutine());

  session.EventCounter();  // as a swap that made no match does
  ASSERT_TRUE(BoardScene::StepUntil([&] { return !session.isPlaying; }, 2 * kSecond));
  ASSERT_TRUE(BoardScene::StepUntil([&] { return session.isPlaying; }, kLongestShuffle));
  int mostMoving = 0;
  auto settled = [&] {
    mostMoving = std::max(mostMoving, session.gravity);
    if (!session.CanIWait()) return false;
    for (const auto& [key, slot] : Slot::all)
      if (Chip* chip = slot->GetChip();
          !chip || chip->move || !Chip::SamePosition(chip->transform().position(), slot->transform().position()))
        return false;
    return true;
  };
  ASSERT_TRUE(BoardScene::StepUntil(settled, 3 * kSecond));
  EXPECT_GT(mostMoving, 0);  // the chips flew to their new slots rather than jumping
  BoardScene::Frames(kSecond);  // detection has looked at the landed chips meanwhile
  EXPECT_EQ(session.animate, 0);
  EXPECT_EQ(session.matching, 0);
  EXPECT_EQ(session.gravity, 0);
  EXPECT_EQ(session.score, 0);  // nothing was matched
  EXPECT_FALSE(session.FindMoves().empty());
  EXPECT_TRUE(session.FindSolutions().empty());

  // Five idle seconds on, the chips of one match pulse.
  auto flashing = [] {
    int n = 0;
    for (const auto& [key, slot] : Slot::all)
      if (Chip* chip = slot->GetChip(); chip && chip->anim && chip->anim->IsPlaying("Flashing")) n++;
    return n;
  };
  EXPECT_TRUE(BoardScene::StepUntil([&] { return flashing() >= 3; }, 6 * kSecond));
}
