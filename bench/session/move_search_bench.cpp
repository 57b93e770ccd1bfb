// Move search, detection and shuffling on the largest board: a full 12x12 board of six colours as the
// builder deals it and as play leaves it, and the worst shuffles. Counts heap allocations per search too.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"
#include "support/AllocationCounter.h"

namespace {
constexpr int kSize = 12;

enum class Deal {
  First,   // the builder's first chips: no two neighbours of one colour
  Played,  // any colours, but no match ready
  NoMove,  // colours that repeat no sooner than three cells down and six across: no swap makes a match
  Special,  // as Played, with 40 special pieces of every kind spread over the board
};

// Bombs, cross bombs, colour bombs and ladybirds in turn on every third or fourth cell, and one rainbow heart.
int SpecialCode(int x, int y) {
  const int cell = x * kSize + y;
  if (cell == 77) return 4;
  if (cell % 7 != 3 && cell % 7 != 6) return 0;
  return cell % 4 == 3 ? 5 : cell % 3 + 1;
}

// Level chip codes 1..6 in field coordinates.
int NoMoveCode(int x, int y) { return (x + 2 * y) % 6 + 1; }

std::vector<std::vector<int>> PlayedCodes() { return BoardScene::DealWithoutMatches(kSize, kSize); }

void Build(BoardScene& scene, Deal deal, bool dominoes = false) {
  Random::InitState(7);
  auto level = BoardScene::NewLevel(kSize, kSize);
  level->chipCount = 6;
  std::vector<std::vector<int>> played = PlayedCodes();
  for (int x = 0; x < kSize; x++)
    for (int y = 0; y < kSize; y++) {
      int row = BoardScene::AuthoringRow(*level, y);
      if (deal == Deal::Played || deal == Deal::Special) level->SetChip(x, row, played[x][y]);
      if (deal == Deal::Special) level->SetPowerup(x, row, SpecialCode(x, y));
      if (deal == Deal::NoMove) level->SetChip(x, row, NoMoveCode(x, y));
      // Pairs of slots in rows of two, offset every other row and a row left out after each two: no line
      // or square can ever form, however the chips are mixed.
      bool slot = y % 3 != 2 && (y % 3 == 0 ? x % 3 != 2 : x % 3 != 0);
      if (dominoes && !slot) level->SetSlot(x, row, false);
    }
  scene.Build(level);
  BoardScene::SettleAll();
  scene.session->isPlaying = true;
}

// Puts the no-move colours back after a shuffle mixed them, with every chip at rest again.
void DealNoMoveAgain() {
  for (const auto& [key, slot] : Slot::all)
    if (Chip* chip = slot->GetChip()) {
      chip->id = NoMoveCode(slot->x, slot->y) - 1;
      slot->WriteField(&Field::chips, chip->id);
    }
  BoardScene::SettleAll();
}

void BM_FindMoves(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene, static_cast<Deal>(state.range(0)));
  size_t moves = scene.session->FindMoves().size();
  int specials = 0;
  for (const auto& [key, slot] : Slot::all)
    if (Chip* chip = slot->GetChip()) specials += chip->powerId != 0;
  state.counters["specials"] = specials;
  long before = allocations;
  for (auto _ : state) benchmark::DoNotOptimize(scene.session->FindMoves());
  state.counters["moves"] = static_cast<double>(moves);
  state.counters["allocsPerCall"] =
      benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  Scene::Teardown();
}
// The floor a move search can aim at: the board's colours in a flat array, each swap tried in place and
// only the lines and squares through its two cells checked. FindMoves should stay within a small multiple.
class FlatBoard {
 public:
  FlatBoard() {
    for (int x = 0; x < kSize; x++)
      for (int y = 0; y < kSize; y++) {
        Slot* slot = Slot::GetSlot(x, y);
        Chip* chip = slot ? slot->GetChip() : nullptr;
        ids_[Index(x, y)] = chip ? chip->id : -1 - Index(x, y);  // a hole never matches anything
      }
  }

  int CountMoves() {
    int moves = 0;
    for (int x = 0; x < kSize; x++)
      for (int y = 0; y < kSize; y++) {
        if (x + 1 < kSize) moves += TrySwap(x, y, x + 1, y);
        if (y + 1 < kSize) moves += TrySwap(x, y, x, y + 1);
      }
    return moves;
  }

 private:
  static int Index(int x, int y) { return y * kSize + x; }
  int At(int x, int y) const { return x < 0 || y < 0 || x >= kSize || y >= kSize ? -1000 : ids_[Index(x, y)]; }

  int Run(int x, int y, int dx, int dy) const {
    int id = At(x, y), n = 0;
    for (int k = 1; At(x + k * dx, y + k * dy) == id; k++) n++;
    return n;
  }
  bool Matches(int x, int y) const {
    int id = At(x, y);
    if (id < 0) return false;
    if (Run(x, y, 1, 0) + Run(x, y, -1, 0) >= 2 || Run(x, y, 0, 1) + Run(x, y, 0, -1) >= 2) return true;
    for (int sx = -1; sx <= 0; sx++)
      for (int sy = -1; sy <= 0; sy++)
        if (At(x + sx, y + sy) == id && At(x + sx + 1, y + sy) == id && At(x + sx, y + sy + 1) == id &&
            At(x + sx + 1, y + sy + 1) == id)
          return true;
    return false;
  }
  int TrySwap(int ax, int ay, int bx, int by) {
    int& a = ids_[Index(ax, ay)];
    int& b = ids_[Index(bx, by)];
    if (a < 0 || b < 0 || a == b) return 0;
    std::swap(a, b);
    bool found = Matches(ax, ay) || Matches(bx, by);
    std::swap(a, b);
    return found;
  }

  int ids_[kSize * kSize];
};

void BM_FlatReferenceSearch(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene, static_cast<Deal>(state.range(0)));
  FlatBoard board;
  int moves = board.CountMoves();
  for (auto _ : state) benchmark::DoNotOptimize(board.CountMoves());
  state.counters["moves"] = static_cast<double>(moves);
  Scene::Teardown();
}
BENCHMARK(BM_FlatReferenceSearch)
    ->ArgName("deal")
    ->Arg(static_cast<int>(Deal::First))
    ->Arg(static_cast<int>(Deal::Played))
    ->Arg(static_cast<int>(Deal::NoMove))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FindMoves)
    ->ArgName("deal")
    ->Arg(static_cast<int>(Deal::First))
    ->Arg(static_cast<int>(Deal::Played))
    ->Arg(static_cast<int>(Deal::NoMove))
    ->Arg(static_cast<int>(Deal::Special))
    ->Unit(benchmark::kMicrosecond);

void BM_FindSolutions(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene, Deal::Played);
  for (auto _ : state) benchmark::DoNotOptimize(scene.session->FindSolutions());
  Scene::Teardown();
}
BENCHMARK(BM_FindSolutions)->Unit(benchmark::kMicrosecond);

// What each attempt of a shuffle that cannot settle costs: a new mix, then the moves and the matches.
void BM_ShuffleAttempt(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene, Deal::Played);
  std::vector<Slot*> slots;
  for (const auto& [key, slot] : Slot::all) slots.push_back(slot);
  for (auto _ : state) {
    scene.session->RawShuffle(slots);
    benchmark::DoNotOptimize(scene.session->FindMoves());
    benchmark::DoNotOptimize(scene.session->FindSolutions());
  }
  Scene::Teardown();
}
BENCHMARK(BM_ShuffleAttempt)->Unit(benchmark::kMicrosecond);

// A whole shuffle with its frames: the shrink, the mixing attempts and the grow, on a board without a move
// (arg 0), and on a board of paired slots where no mix can help, so all 101 attempts run and the level is
// lost (arg 1). The frames step the whole board scene.
void BM_Shuffle(benchmark::State& state) {
  Log::echo = false;
  const bool hopeless = state.range(0) == 1;
  BoardScene scene;
  Build(scene, hopeless ? Deal::Played : Deal::NoMove, hopeless);
  SessionAssistant& session = *scene.session;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!hopeless) DealNoMoveAgain();
    session.isPlaying = true;
    state.ResumeTiming();
    RoutineHandle shuffle = session.StartRoutine(session.Shuffle(false));
    while (shuffle.IsRunning()) {
      Scene::Step(BoardScene::kFrame);
      frames++;
    }
  }
  state.counters["framesPerShuffle"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  Scene::Teardown();
}
BENCHMARK(BM_Shuffle)->ArgName("hopeless")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  Log::echo = false;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
