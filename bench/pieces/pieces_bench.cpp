// What special pieces cost the searches that value them: move search, detection and the danger areas of
// every chip on a full 12x12 board holding twenty special pieces, whose blasts reach into one another.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"

namespace {
constexpr int kSize = 12;

// Plain colours with no ready match: each cell avoids finishing a line or a square.
void DealPlain(LevelProfile& level) {
  std::vector<std::vector<int>> codes = BoardScene::DealWithoutMatches(kSize, kSize);
  for (int x = 0; x < kSize; x++)
    for (int y = 0; y < kSize; y++) level.SetChip(x, BoardScene::AuthoringRow(level, y), codes[x][y]);
}

// Twenty pieces of every kind, spread over the board, many within reach of one another.
void PlacePieces(BoardScene& scene) {
  const std::array<const char*, 5> kinds = {"SimpleBomb", "CrossBomb", "ColorBomb", "Ladybird", "RainbowHeart"};
  const std::array<int, 5> counts = {6, 5, 4, 3, 2};
  int placed = 0;
  for (size_t k = 0; k < kinds.size(); k++)
    for (int i = 0; i < counts[k]; i++, placed++) {
      int cell = (placed * 37 + 5) % (kSize * kSize);  // 37 is prime to 144: twenty distinct cells
      scene.field->AddPowerup(cell % kSize, cell / kSize, kinds[k]);
    }
  BoardScene::Frames(1);  // the chips they replaced are gone at the end of the frame
  BoardScene::SettleAll();
}

void Build(BoardScene& scene) {
  Random::InitState(7);
  auto level = BoardScene::NewLevel(kSize, kSize);
  level->chipCount = 6;
  DealPlain(*level);
  scene.Build(level);
  PlacePieces(scene);
  BoardScene::SettleAll();
  scene.session->isPlaying = true;
}

void BM_FindMovesTwentyPieces(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene);
  size_t moves = 0;
  for (auto _ : state) {
    std::vector<SessionAssistant::Move> found = scene.session->FindMoves();
    moves = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["moves"] = static_cast<double>(moves);
  Scene::Teardown();
}
BENCHMARK(BM_FindMovesTwentyPieces)->Unit(benchmark::kMicrosecond);

void BM_FindSolutionsTwentyPieces(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene);
  for (auto _ : state) {
    std::vector<SessionAssistant::Solution> found = scene.session->FindSolutions();
    benchmark::DoNotOptimize(found.data());
  }
  Scene::Teardown();
}
BENCHMARK(BM_FindSolutionsTwentyPieces)->Unit(benchmark::kMicrosecond);

// The danger area of every chip on the board, as valuing every chip once would ask for it.
void BM_DangerAreasTwentyPieces(benchmark::State& state) {
  Log::echo = false;
  BoardScene scene;
  Build(scene);
  std::vector<Chip*> chips;
  for (const auto& [key, slot] : Slot::all)
    if (Chip* c = slot->GetChip()) chips.push_back(c);
  std::vector<Chip*> stack;
  size_t reached = 0;
  for (auto _ : state) {
    reached = 0;
    for (Chip* c : chips) {
      stack.clear();
      reached += c->GetDangeredChips(stack).size();
    }
    benchmark::DoNotOptimize(reached);
  }
  state.counters["chipsReached"] = static_cast<double>(reached);
  Scene::Teardown();
}
BENCHMARK(BM_DangerAreasTwentyPieces)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
