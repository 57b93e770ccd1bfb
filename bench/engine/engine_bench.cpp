// Engine frame costs: empty frames over many objects, idle animation players, routines, messages and
// name lookup.
// Also counts heap allocations of a steady-state frame (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "support/AllocationCounter.h"

namespace {
constexpr float kFrame = 1.f / 60;

// Its Update does next to nothing, so the time measured is the engine's cost of calling it.
class Ticking : public Component {
 public:
  float t = 0;
  void Update() override { t += 1; }
};
// Overrides nothing: the component that merely exists.
class Quiet : public Component {};
class Listener : public Component {
 public:
  int n = 0;
  void Awake() override { OnMessage("OnHit", &Listener::OnHit); }
  void OnHit() { ++n; }
};

// The objects stay in the scene, so the caller has to tear it down. The names count up from
// Object_0, which the name lookup below relies on.
void BuildObjects(int count) {
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Create("Object_" + std::to_string(i));
    go->AddComponent<Ticking>();
    go->AddComponent<Quiet>();
    go->AddComponent<Listener>();
  }
  Scene::Step(kFrame);  // Start everything
}

void BM_EmptyFrame2000Objects(benchmark::State& state) {
  BuildObjects(2000);
  // One more frame before counting, so that allocations made once while things settle stay out of
  // the figure.
  Scene::Step(kFrame);
  long before = allocations;
  for (auto _ : state) Scene::Step(kFrame);
  // An average over all frames: 50 allocations in 100 frames show as 0.5, and the goal is 0.
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  // The library may call a benchmark several times to find its iteration count; without this the
  // objects would pile up from call to call.
  Scene::Teardown();
}
BENCHMARK(BM_EmptyFrame2000Objects);

// A board's worth of chips whose players stand idle but for a few: what most frames of a level carry.
void BM_FrameOf150AnimationPlayers5Playing(benchmark::State& state) {
  AnimationClip pulse("Pulse", 1, WrapMode::Loop);
  pulse.SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::EaseInOut(0, 1, 1, 1.2f));
  // A single clip is shared by all 150 players, so building clips is no part of the picture.
  auto clip = std::make_shared<const AnimationClip>(std::move(pulse));
  for (int i = 0; i < 150; ++i) {
    auto* player = GameObject::Create("Chip_" + std::to_string(i))->AddComponent<Animation>();
    player->AddClip(clip);
    // True for 0, 30, 60, 90 and 120: the five players of the name.
    if (i % 30 == 0) player->Play("Pulse");
  }
  Scene::Step(kFrame);
  for (auto _ : state) Scene::Step(kFrame);
  Scene::Teardown();
}
BENCHMARK(BM_FrameOf150AnimationPlayers5Playing);

// Goes through both kinds of wait. The 0.01 s are shorter than a frame of 1/60 s, so a routine is
// over within a few frames.
Routine ShortRoutine() {
  co_await NextFrame{};
  co_await WaitForSeconds{0.01f};
}

void BM_StartAndFinish10000Routines(benchmark::State& state) {
  GameObject* go = GameObject::Create("host");
  auto* host = go->AddComponent<Quiet>();
  for (auto _ : state) {
    // Each iteration starts its batch and then steps until no routine is left, so none carries
    // over into the next.
    for (int i = 0; i < 10000; ++i) host->StartRoutine(ShortRoutine());
    while (Routines::RunningCount() > 0) Scene::Step(kFrame);
  }
  Scene::Teardown();
}
BENCHMARK(BM_StartAndFinish10000Routines)->Unit(benchmark::kMillisecond);

void BM_SendMessage(benchmark::State& state) {
  GameObject* go = GameObject::Create("chip");
  go->AddComponent<Quiet>();
  go->AddComponent<Listener>();
  go->AddComponent<Ticking>();
  // Made once outside the loop, so that only the sending is timed and not the making of the name.
  const MessageName onHit("OnHit");
  for (auto _ : state) go->SendMessage(onHit, SendMessageOptions::DontRequireReceiver);
  Scene::Teardown();
}
BENCHMARK(BM_SendMessage);

void BM_FindByName(benchmark::State& state) {
  BuildObjects(2000);
  int i = 0;
  std::string names[16];
  // The numbers run from 0 to 15 * 97 = 1455, below the 2000 objects built, so each search finds
  // its object. Building the strings here keeps that out of the timing.
  for (int k = 0; k < 16; ++k) names[k] = "Object_" + std::to_string(k * 97);
  // The mask goes round the 16 names, and DoNotOptimize keeps the compiler from dropping a search
  // whose result is unused.
  for (auto _ : state) benchmark::DoNotOptimize(GameObject::Find(names[i++ & 15]));
  Scene::Teardown();
}
BENCHMARK(BM_FindByName);
}  // namespace

// Written out instead of BENCHMARK_MAIN, so that the log's echo is off before the first benchmark
// runs.
int main(int argc, char** argv) {
  Log::echo = false;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
