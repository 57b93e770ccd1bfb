// A frame of the level map with sixty levels, without drawing: at rest, and while it glides up and down
// so locations and their buttons keep spawning and going. The goal is under 50 us a frame of scrolling.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/ContentAssistant.h"
#include "board/Level.h"
#include "content/Pages.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "progress/ProfileAssistant.h"
#include "support/AllocationCounter.h"
#include "ui/UIAssistant.h"
#include "ui/map/LevelMap.h"

namespace {
constexpr int levels = 60;
constexpr float frameTime = 1.f / 60;

void Step() {
  Input::BeginFrame({});
  EventSystem::Process();
  Scene::Step(frameTime);
}

// The pages with the map shown at level 30 of sixty.
void BuildMapScene() {
  Screen::width = 540;
  Screen::height = 960;
  GameObject::Create("ContentAssistant")->AddComponent<ContentAssistant>();
  BuildPages();
  auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  profiles->SetEnabled(false);
  profiles->local_profile = std::make_shared<UserProfile>();
  profiles->local_profile->current_level = levels / 2;
  GameObject* folder = GameObject::Create("Levels");
  for (int i = 0; i < levels; i++) GameObject::Create("Level", &folder->transform)->AddComponent<Level>();
  for (int i = 0; i < 60; i++) Step();
}

void BM_MapFrameAtRest(benchmark::State& state) {
  BuildMapScene();
  const long before = allocations;
  for (auto _ : state) Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  Scene::Teardown();
}
BENCHMARK(BM_MapFrameAtRest);

// A fling each way in turn: each lasts until an end stop kills it, so the whole map is crossed.
void BM_MapFrameScrolling(benchmark::State& state) {
  BuildMapScene();
  LevelMap& map = *LevelMap::main;
  float direction = -1;
  const long before = allocations;
  for (auto _ : state) {
    if (map.inertion.magnitude() == 0) {
      direction = -direction;
      map.inertion = {0, 60 * direction};
      map.friction = 0;  // glides until the end
    }
    Step();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations - before) / static_cast<double>(state.iterations()));
  Scene::Teardown();
}
BENCHMARK(BM_MapFrameScrolling);
}  // namespace
