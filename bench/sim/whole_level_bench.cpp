// A whole 30-move 12x12 level as `chipfall-sim play` has the bot play it: from building the scene to the
// end page. The time is the wall time the simulator measures per run, so starting the program is not in it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "sim/SimRunner.h"

namespace {
constexpr int kSeeds = 10;  // per iteration: the bot's levels differ a lot from seed to seed

const char* const kLevel12x12 =
    R"({"levelID":1,"width":12,"height":12,"chipCount":6,"moveCount":30,)"
    R"("firstStarScore":1000,"secondStarScore":3000,"thirdStarScore":6000})";

void BM_WholeLevel12x12(benchmark::State& state) {
  std::filesystem::path level = TempSimFile("level12x12");
  std::ofstream(level) << kLevel12x12;
  double frames = 0, levels = 0;
  for (auto _ : state) {
    SimResult r = RunSimArgs("play '" + level.string() + "' --runs " + std::to_string(kSeeds) + " --json");
    if (r.exitCode != 0 || !r.json.is_object()) {
      state.SkipWithError(("chipfall-sim play failed: " + r.out).c_str());
      break;
    }
    double wall = 0;
    for (const auto& run : r.json["runs"]) {
      wall += run["wallSeconds"].get<double>();
      frames += run["frames"].get<double>();
      levels += 1;
    }
    state.SetIterationTime(wall / kSeeds);
  }
  std::filesystem::remove(level);
  state.counters["framesPerLevel"] = benchmark::Counter(levels ? frames / levels : 0);
}
BENCHMARK(BM_WholeLevel12x12)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
