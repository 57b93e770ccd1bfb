// Whole game frames as the simulator steps them (board, session flow, interface, audio) on a started 12x12
// level: at rest, and in the cascades that follow a swap of the best move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "content/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ProfileAssistant.h"
#include "session/ControlAssistant.h"
#include "session/SessionAssistant.h"
#include "support/AllocationCounter.h"

namespace {
bool Resting() {
  const SessionAssistant* s = SessionAssistant::main;
  // The game's own allocation-free check, so the harness adds nothing to the frames' allocation counts.
  return s && s->CanIWait() && !s->AnySolution();
}

// A started 12x12 level with moves to spare, the board at rest.
class StartedLevel {
 public:
  StartedLevel() : backend_(Settings()) {
    Log::echo = false;
    KeyValueStore::UseMemory();
    auto level = std::make_shared<LevelProfile>();
    level->width = 12;
    level->height = 12;
    level->moveCount = 1000000;
    BuildGameScene({{level}});
    backend_.StepUntil([] { return ProfileAssistant::main && ProfileAssistant::main->local_profile; }, 1);
    LevelProfile::main = Level::all.at(1);
    FieldAssistant::main->StartLevel();
    backend_.StepUntil([] { return SessionAssistant::main && SessionAssistant::main->isPlaying && Resting(); }, 60);
  }
  ~StartedLevel() { Scene::Teardown(); }

  HeadlessBackend& backend() { return backend_; }

  // Swaps the move of the highest potencial; false when there is none.
  static bool SwapBest() {
    std::vector<SessionAssistant::Move> moves = SessionAssistant::main->FindMoves();
    if (moves.empty()) return false;
    auto best = std::max_element(moves.begin(), moves.end(), [](auto& a, auto& b) { return a.potencial < b.potencial; });
    Chip* chip = Slot::GetSlot(best->fromX, best->fromY)->GetComponent<SlotForChip>()->chip.Get();
    ControlAssistant::swap(chip, best->toX > best->fromX ? Side::Right : Side::Top);
    return true;
  }

 private:
  static HeadlessSettings Settings() {
    HeadlessSettings s;
    s.seed = 7;
    return s;
  }
  HeadlessBackend backend_;
};

double PerIteration(long count, const benchmark::State& state) {
  return state.iterations() ? static_cast<double>(count) / static_cast<double>(state.iterations()) : 0;
}

void BM_GameIdleFrame12x12(benchmark::State& state) {
  StartedLevel level;
  // The first seconds of rest start the waits and the hint once; a steady frame is what follows.
  long before = allocations;
  for (int frame = 0; frame < 600; frame++) level.backend().Step();
  state.counters["allocsSettling"] = static_cast<double>(allocations - before);
  before = allocations;
  for (auto _ : state) level.backend().Step();
  state.counters["allocsPerFrame"] = PerIteration(allocations - before, state);
}
BENCHMARK(BM_GameIdleFrame12x12)->Unit(benchmark::kMicrosecond);

// Per iteration one frame of a cascade: whenever the board comes to rest, a quarter second of rest and a
// swap of the best move are stepped untimed.
void BM_GameCascadeFrame12x12(benchmark::State& state) {
  StartedLevel level;
  long swaps = 0, untimed = 0, untimedChips = 0, before = allocations, chipsBefore = SlotGenerator::chipsMade;
  for (auto _ : state) {
    if (Resting()) {
      state.PauseTiming();
      long pausedAt = allocations, chipsPausedAt = SlotGenerator::chipsMade;
      // The board takes a swap once it has rested a moment, as the bot waits.
      for (int rest = 0; rest < 15 && Resting(); ++rest) level.backend().Step();
      if (Resting() && StartedLevel::SwapBest()) {
        ++swaps;
        level.backend().Step();  // the swap starts
      }
      untimed += allocations - pausedAt;
      untimedChips += SlotGenerator::chipsMade - chipsPausedAt;
      state.ResumeTiming();
    }
    level.backend().Step();
  }
  long moves = 1000000 - SessionAssistant::main->movesCount;
  state.counters["framesPerMove"] =
      benchmark::Counter(moves ? static_cast<double>(state.iterations()) / static_cast<double>(moves) : 0);
  state.counters["swaps"] = benchmark::Counter(static_cast<double>(swaps));
  state.counters["moves"] = benchmark::Counter(static_cast<double>(moves));
  long timedAllocations = allocations - before - untimed;
  long chips = SlotGenerator::chipsMade - chipsBefore - untimedChips;
  state.counters["allocsPerFrame"] = PerIteration(timedAllocations, state);
  // Every allocation of the timed frames, whatever made it, over the chips the generators made in them.
  state.counters["allocsPerNewChip"] = chips ? static_cast<double>(timedAllocations) / static_cast<double>(chips) : 0;
  state.counters["newChipsPerFrame"] = PerIteration(chips, state);
}
BENCHMARK(BM_GameCascadeFrame12x12)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
