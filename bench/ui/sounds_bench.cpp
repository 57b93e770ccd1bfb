// Start-up cost of the game's sound: rendering every authored effect and music loop, and building
// the audio object with them. The goal is well under 100 ms for everything together.
#include <benchmark/benchmark.h>

#include "content/Sounds.h"
#include "engine/core/Scene.h"
#include "ui/SoundSynth.h"

namespace {
void BM_RenderEffects(benchmark::State& state) {
  const std::vector<Sounds::Effect> effects = Sounds::Effects();
  for (auto _ : state)
    for (const Sounds::Effect& e : effects)
      for (const SoundPatch& p : e.variants) benchmark::DoNotOptimize(SoundSynth::Render(p));
}
BENCHMARK(BM_RenderEffects)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) {
  const std::vector<Sounds::Track> tracks = Sounds::Tracks();
  for (auto _ : state)
    for (const Sounds::Track& t : tracks) benchmark::DoNotOptimize(SoundSynth::Render(t.patch));
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

// What start-up pays: parameters, rendering, clips and the object.
void BM_CreateAudio(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(Sounds::Create());
    state.PauseTiming();
    Scene::Teardown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateAudio)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
