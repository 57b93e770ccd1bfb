// Board costs on the largest board: building a 12x12 level, an idle frame, and frames of a board
// refilling after 40 chips were taken out.
#include <benchmark/benchmark.h>

#include "board/Chip.h"
#include "board/Slot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"

namespace {
std::shared_ptr<LevelProfile> Level12() {
  auto level = std::make_shared<LevelProfile>();  // generators on the top row, as shipped levels have
  level->width = 12;
  level->height = 12;
  return level;
}

// A built 12x12 board with every chip at rest and the session playing.
void BuildPlaying(BoardScene& scene) {
  scene.Build(Level12());
  scene.session->isPlaying = true;
  BoardScene::StepUntil([&] { return scene.session->CanIWait(); }, 2000);
}

void BM_BuildLevel12x12(benchmark::State& state) {
  Log::echo = false;
  for (auto _ : state) {
    Random::InitState(7);
    BoardScene scene;
    scene.Build(Level12());
    state.PauseTiming();
    Scene::Teardown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildLevel12x12)->Unit(benchmark::kMillisecond);

void BM_IdleFrame12x12(benchmark::State& state) {
  Log::echo = false;
  Random::InitState(7);
  BoardScene scene;
  BuildPlaying(scene);
  for (auto _ : state) Scene::Step(BoardScene::kFrame);
  Scene::Teardown();
}
BENCHMARK(BM_IdleFrame12x12)->Unit(benchmark::kMicrosecond);

// Per frame of the refill: 40 chips from the bottom half go, then the board falls and refills.
void BM_RefillFrame12x12(benchmark::State& state) {
  Log::echo = false;
  Random::InitState(7);
  BoardScene scene;
  BuildPlaying(scene);
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    int removed = 0;
    for (int y = 0; y < 12 && removed < 40; ++y)
      for (int x = 0; x < 12 && removed < 40; ++x)
        if (Chip* chip = BoardScene::ChipAt(x, y)) {
          chip->ParentRemove();
          GameObject::Destroy(chip->gameObject());
          ++removed;
        }
    Scene::Step(BoardScene::kFrame);
    state.ResumeTiming();
    do {
      Scene::Step(BoardScene::kFrame);
      ++frames;
    } while (!scene.session->CanIWait());
  }
  state.counters["framesPerRefill"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  state.counters["frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Scene::Teardown();
}
BENCHMARK(BM_RefillFrame12x12)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
