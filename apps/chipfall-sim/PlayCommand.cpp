// chipfall-sim play and soak: the bot plays levels for several seeds; soak also checks every run ends clean
// and prints a scenario that reproduces any failure.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "Bot.h"
#include "Commands.h"
#include "LevelArgs.h"
#include "board/LevelFile.h"

namespace {
using json = nlohmann::json;

// The defaults give one run with seed 1 by the best bot.
struct PlayOptions {
  std::vector<NamedLevel> levels;
  uint32_t seed = 1;
  int runs = 1;
  BotKind bot = BotKind::Best;
  bool json = false;
  std::string record;
  std::vector<std::string> boosters;  // start-up boosters equipped for every run
};

// "bombs,rainbow": each a start-up booster, each once.
bool ParseBoosters(const std::string& text, std::vector<std::string>& out, std::string& error) {
  // Using <= lets the loop see an empty last item, so "bombs," and an empty text are refused
  // instead of passing unnoticed: after "bombs," start is 6, equal to the size, and the item read
  // there is empty.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    std::string id = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (id != "bombs" && id != "rainbow" && id != "ladybird")
      return error = "--boosters: \"" + id + "\" is not a start-up booster (bombs, rainbow, ladybird)", false;
    // `out` carries over between options, so repeating a booster in a second --boosters is also
    // caught.
    if (std::find(out.begin(), out.end(), id) != out.end())
      return error = "--boosters: " + id + " is given twice", false;
    out.push_back(id);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// Options and level paths may come in any order. Values are checked as they are met, while rules
// that involve several options wait until all arguments are read.
bool ParseOptions(const Args& args, bool soak, PlayOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool valued = a == "--seed" || a == "--runs" || a == "--bot" || a == "--boosters" || (a == "--record" && !soak);
    if (valued && i + 1 >= args.size()) return error = a + " needs a value", false;
    if (a == "--seed") {
      if (!ParseSeed(args[++i], o.seed, error)) return false;
    } else if (a == "--runs") {
      if (!ParseRuns(args[++i], o.runs, error)) return false;
    } else if (a == "--bot") {
      std::optional<BotKind> bot = BotKindFromName(args[++i]);
      if (!bot) return error = "--bot: must be best, casual or random", false;
      o.bot = *bot;
    } else if (a == "--boosters") {
      if (!ParseBoosters(args[++i], o.boosters, error)) return false;
    } else if (a == "--record") {
      o.record = args[++i];
    } else if (a == "--json") {
      o.json = true;
    } else if (a.rfind("--", 0) == 0) {
      // This test comes before the path case, so a mistyped option is reported as such and not as
      // an unreadable file. Only a leading "--" marks an option; other text is taken as a path.
      return error = "unknown option " + a, false;
    } else if (!ReadLevelPath(a, o.levels, error)) {
      return false;
    }
  }
  // The levels are counted after folders are expanded, so a folder holding exactly one level can
  // be recorded too.
  if (o.levels.empty()) return error = "give one or more level files or folders", false;
  if (!o.record.empty() && (o.levels.size() != 1 || o.runs != 1))
    return error = "--record: records one run of one level (one level, --runs 1)", false;
  // Opened before the run, so a path that cannot be written fails at once rather than after the play.
  if (!o.record.empty() && !std::ofstream(o.record)) return error = "--record: " + o.record + " cannot be written", false;
  return true;
}

json RunJson(const std::string& level, uint32_t seed, const BotRun& r) {
  return {{"level", level},         {"seed", seed},       {"result", r.result},          {"score", r.score},
          {"stars", r.stars},       {"moves", r.movesUsed}, {"left", r.left}, {"simSeconds", r.simSeconds}, {"frames", r.frames},
          {"wallSeconds", r.wallSeconds}};
}

// Plays each level `runs` times, adds up per-level averages and overall speed, and turns the
// outcome into the exit code. Only soak counts a run's problems as failures; plain play ends with
// kExitOk even if the bot lost or a run reported problems.
int Play(const Args& args, bool soak) {
  PlayOptions o;
  std::string error;
  if (!ParseOptions(args, soak, o, error)) {
    std::fprintf(stderr, "%s\nusage: chipfall-sim %s LEVELS... [--seed S] [--runs K] [--bot best|casual|random] [--boosters ID,ID]%s\n",
                 error.c_str(), soak ? "soak" : "play", soak ? "" : " [--json] [--record FILE]");
    return kExitBadInput;
  }
  json runs = json::array(), summary = json::array();
  // Frames and wall time add up over all levels for the final speed figure, while wins, stars and
  // score start again with each level.
  long frames = 0;
  double wall = 0;
  int failures = 0;
  for (const NamedLevel& named : o.levels) {
    const std::string& path = named.path;
    const LevelProfile& level = named.profile;
    int wins = 0;
    double stars = 0, score = 0;
    for (int k = 0; k < o.runs; ++k) {
      // Every level gets the same seeds: --seed 5 --runs 3 plays 5, 6 and 7 on each. A single run
      // can then be asked for by its printed seed with --runs 1. The unsigned sum wraps to 0 after
      // 4294967295.
      uint32_t seed = o.seed + static_cast<uint32_t>(k);
      BotRun r = PlayLevel(level, seed, o.bot, o.boosters);
      frames += r.frames;
      wall += r.wallSeconds;
      // Any result other than these two counts as a win, so a new losing result has to be added
      // here or it raises the win rate.
      wins += r.result != "YouLose" && r.result != "stuck";
      stars += r.stars;
      score += r.score;
      json line = RunJson(path, seed, r);
      // A recorded run carries its final snapshot, for checking that the replay reaches it.
      if (!o.record.empty()) line["snapshot"] = r.finalSnapshot;
      runs.push_back(line);
      // With --json the runs are collected and printed at the end as one document; soak prints
      // details of failing runs only.
      if (!o.json && !soak)
        std::printf("%s seed %u: %s, score %d, %d star(s), %d move(s), %.1f s simulated, %ld frames, %.3f s wall\n",
                    path.c_str(), seed, r.result.c_str(), r.score, r.stars, r.movesUsed, r.simSeconds, r.frames,
                    r.wallSeconds);
      // Opening the file here empties it, which loses nothing because ParseOptions allows --record
      // for one run of one level only.
      if (!o.record.empty() && !(std::ofstream(o.record) << r.scenario.dump(1) << "\n")) {
        std::fprintf(stderr, "--record: %s cannot be written\n", o.record.c_str());
        return kExitBadInput;
      }
      // The whole scenario is printed with the problems, so the failure can be replayed from the
      // output alone.
      if (soak && !r.problems.empty()) {
        ++failures;
        std::printf("FAIL %s seed %u:\n", path.c_str(), seed);
        for (const std::string& p : r.problems) std::printf("  %s\n", p.c_str());
        std::printf("  reproduce with chipfall-sim run on this scenario:\n%s\n", r.scenario.dump(1).c_str());
      }
    }
    // `runs` is at least 1, as ParseRuns refuses 0, so these divisions are sound. Three wins in
    // four runs give a rate of 0.75.
    summary.push_back({{"level", path}, {"winRate", static_cast<double>(wins) / o.runs},
                       {"meanStars", stars / o.runs}, {"meanScore", score / o.runs}});
    if (!o.json)
      std::printf("%s: win rate %.2f, mean stars %.2f, mean score %.1f\n", path.c_str(),
                  static_cast<double>(wins) / o.runs, stars / o.runs, score / o.runs);
  }
  // The wall time can be zero when the clock saw no time pass, hence the guard.
  double fps = wall > 0 ? static_cast<double>(frames) / wall : 0;
  if (o.json)
    std::printf("%s\n", json{{"runs", runs}, {"summary", summary}, {"framesPerWallSecond", fps}, {"failures", failures}}
                            .dump(1)
                            .c_str());
  else
    std::printf("%ld simulated frames in %.3f s wall: %.0f frames per wall second%s\n", frames, wall, fps,
                soak ? (failures ? (", " + std::to_string(failures) + " failing run(s)").c_str() : ", no failures")
                     : "");
  // In soak a single failing run is enough to make the command fail, whatever the number of runs.
  return failures ? kExitFailure : kExitOk;
}
}  // namespace

int PlayCommand(const Args& args) { return Play(args, false); }
int SoakCommand(const Args& args) { return Play(args, true); }
