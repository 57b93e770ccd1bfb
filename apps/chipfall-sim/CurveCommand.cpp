// chipfall-sim curve: every level played many times by each bot, spread over forked workers; a table of
// what they achieved, and on request a JSON record and an SVG chart of it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "Bot.h"
#include "Commands.h"
#include "Curve.h"
#include "ForkedRuns.h"
#include "LevelArgs.h"

namespace {
using json = nlohmann::json;

struct CurveOptions {
  std::vector<NamedLevel> levels;
  uint32_t seed = 1;
  int runs = 20;
  // Their order is the column order of the report, and the first one is the reference for relief
  // and hard marks when casual is not among them.
  std::vector<BotKind> bots = {BotKind::Best, BotKind::Casual};
  int jobs = 0;  // 0: one per core
  std::string jsonFile, svgFile;
};

const char* const kUsage =
    "usage: chipfall-sim curve LEVELS... [--runs K] [--seed S] [--bot best,casual,random] [--jobs N] "
    "[--json FILE] [--svg FILE]";

// Replaces the default bots with those listed. In "best,casual" the first comma is at 4, which
// gives "best"; the second search finds none, and substr clamps the huge count to the rest,
// "casual". A repeated bot is refused because ReportJson keys the figures by bot name, so a second
// entry would overwrite the first. On false, `out` holds only part of the list.
bool ParseBots(const std::string& list, std::vector<BotKind>& out) {
  out.clear();
  for (size_t start = 0;;) {
    size_t comma = list.find(',', start);
    std::optional<BotKind> kind = BotKindFromName(list.substr(start, comma - start));
    if (!kind || std::find(out.begin(), out.end(), *kind) != out.end()) return false;
    out.push_back(*kind);
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool ParseOptions(const Args& args, CurveOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Checked up front so that each `++i` below stays within `args`. A new option that takes a
    // value must be added here as well as to the chain.
    bool valued = a == "--seed" || a == "--runs" || a == "--bot" || a == "--jobs" || a == "--json" || a == "--svg";
    if (valued && i + 1 >= args.size()) return error = a + " needs a value", false;
    unsigned long n = 0;
    if (a == "--seed") {
      if (!ParseSeed(args[++i], o.seed, error)) return false;
    } else if (a == "--runs") {
      if (!ParseRuns(args[++i], o.runs, error)) return false;
    } else if (a == "--jobs") {
      // 0 is refused because it stands inside CurveOptions for "one per core".
      if (!ParseCount(args[++i], 1024, n) || n == 0) return error = "--jobs: must be a whole number from 1 to 1024", false;
      o.jobs = static_cast<int>(n);
    } else if (a == "--bot") {
      if (!ParseBots(args[++i], o.bots)) return error = "--bot: a comma list of distinct bots: best, casual, random", false;
    } else if (a == "--json") {
      o.jsonFile = args[++i];
    } else if (a == "--svg") {
      o.svgFile = args[++i];
    } else if (a.rfind("--", 0) == 0) {
      return error = "unknown option " + a, false;
    } else if (!ReadLevelPath(a, o.levels, error)) {
      return false;
    }
  }
  // Tested after the loop, since level paths may stand anywhere among the options.
  if (o.levels.empty()) return error = "give one or more level files or folders", false;
  // Tried before the runs, so a path that cannot be written fails at once rather than after minutes of play.
  for (const std::string* file : {&o.jsonFile, &o.svgFile})
    if (!file->empty() && !std::ofstream(*file, std::ios::app)) return error = *file + " cannot be written", false;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return true;
}

// Indexes into the options' levels and bots. A worker receives only a task's position in the list
// and looks the rest up in its forked copy of memory, so the list must be complete before
// RunForked starts.
struct Task {
  size_t level, bot;
  uint32_t seed;
};

// One run's answer through the pipe: "outcome score stars left", outcome w(in), l(ose) or s(tuck).
std::string PlayTask(const CurveOptions& o, const Task& t) {
  BotRun r = PlayLevel(o.levels[t.level].profile, t.seed, o.bots[t.bot]);
  // Both winning pages, "YouWin" and "YouWinBestScore", become 'w'.
  char outcome = r.result == "stuck" ? 's' : r.result == "YouLose" ? 'l' : 'w';
  return std::string(1, outcome) + " " + std::to_string(r.score) + " " + std::to_string(r.stars) + " " +
         std::to_string(r.left);
}

struct RunFigures {
  char outcome = 's';
  int score = 0, stars = 0, left = 0;
};

// Reads what PlayTask wrote, such as "w 12400 3 5". The outcome letter is checked separately
// because extraction into a char accepts any character. On false `f` may be partly filled.
bool ReadAnswer(const std::string& line, RunFigures& f) {
  std::istringstream in(line);
  return static_cast<bool>(in >> f.outcome >> f.score >> f.stars >> f.left) &&
         (f.outcome == 'w' || f.outcome == 'l' || f.outcome == 's');
}

// Stars and score are averaged over all runs, lost and stuck ones included, while meanLeft covers
// the wins alone: 10 wins in 20 runs with 50 moves left in total give 5, not 2.5.
BotFigures Summarise(const std::vector<RunFigures>& runs) {
  BotFigures b;
  b.runs = static_cast<int>(runs.size());
  double stars = 0, score = 0, left = 0;
  int three = 0;
  std::vector<int> scores;
  for (const RunFigures& r : runs) {
    b.wins += r.outcome == 'w';
    b.stuck += r.outcome == 's';
    stars += r.stars;
    three += r.stars >= 3;
    score += r.score;
    if (r.outcome == 'w') left += r.left;
    scores.push_back(r.score);
  }
  std::sort(scores.begin(), scores.end());
  // At least 1, so an empty list yields zeros instead of a division by zero, and a double, so the
  // integer counts below divide without truncation.
  double n = std::max(1, b.runs);
  b.winRate = b.wins / n;
  b.meanStars = stars / n;
  b.threeStarShare = three / n;
  b.meanScore = score / n;
  b.meanLeft = b.wins ? left / b.wins : 0;
  // Needs the sorted scores. The index rounds down: with 20 runs, q = 5 takes 19 * 5 / 10 = 9, the
  // tenth lowest score, and q = 10 takes 19, the highest. Fewer than 11 runs repeat some scores.
  for (int q = 0; q <= 10 && !scores.empty(); ++q) b.scoreQuantiles.push_back(scores[(scores.size() - 1) * q / 10]);
  return b;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a target is added.
std::string TargetName(const LevelProfile& l) {
  switch (l.target) {
    case FieldTarget::None:
      return "score";
    case FieldTarget::Jelly:
      return "jelly";
    case FieldTarget::Block:
      return "blocks";
    case FieldTarget::Color:
      return "colours";
    case FieldTarget::SugarDrop:
      return "sugar drops";
  }
  return "";
}

std::string LimitText(const LevelProfile& l) {
  return l.limitation == Limitation::Moves ? std::to_string(l.moveCount) + " moves" : std::to_string(l.duration) + " s";
}

// Three decimals: the record stays small and reads the same on every run.
double Round3(double v) { return std::round(v * 1000) / 1000; }

// Object keys come out sorted by name, so the separate "bots" list is what keeps the order the
// bots were given in.
json ReportJson(const CurveReport& r) {
  json levels = json::array();
  for (const CurveLevel& l : r.levels) {
    json bots = json::object();
    for (size_t b = 0; b < r.bots.size(); ++b) {
      const BotFigures& f = l.bots[b];
      bots[r.bots[b]] = {{"wins", f.wins},
                         {"stuck", f.stuck},
                         {"winRate", Round3(f.winRate)},
                         {"meanStars", Round3(f.meanStars)},
                         {"threeStarShare", Round3(f.threeStarShare)},
                         {"meanLeft", Round3(f.meanLeft)},
                         {"meanScore", Round3(f.meanScore)},
                         {"scoreDeciles", f.scoreQuantiles}};
    }
    levels.push_back({{"level", l.number},
                      {"mechanic", l.mechanic.text},
                      {"new", l.mechanic.isNew},
                      {"target", l.target},
                      {"limit", l.limit},
                      {"relief", l.relief},
                      {"hard", l.hard},
                      {"bots", bots}});
  }
  return {{"seed", r.seed}, {"runs", r.runs}, {"bots", r.bots}, {"levels", levels}};
}

void PrintTable(const CurveReport& r) {
  std::printf("%-5s %-26s %-7s %5s %5s %5s %6s %8s %5s\n", "level", "mechanic", "bot", "win", "stars", "3star",
              "left", "score", "stuck");
  for (const CurveLevel& l : r.levels)
    for (size_t b = 0; b < r.bots.size(); ++b) {
      const BotFigures& f = l.bots[b];
      // The mechanic, like the relief or hard mark at the end of the row, is printed on a level's
      // first row only; the rows of its other bots leave it blank.
      std::string mechanic = b ? "" : (l.mechanic.isNew ? "new: " : "") + l.mechanic.text;
      std::printf("%-5d %-26s %-7s %5.2f %5.2f %5.2f %6.1f %8.0f %5d%s\n", l.number, mechanic.c_str(),
                  r.bots[b].c_str(), f.winRate, f.meanStars, f.threeStarShare, f.meanLeft, f.meanScore, f.stuck,
                  b ? "" : (l.relief ? "  relief" : l.hard ? "  hard" : ""));
    }
}

// "\r1234/24000 runs, 40 s, about 1 min left" on a terminal, at most a few times a second.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), shown_(isatty(fileno(stderr))) {}
  void Update(size_t done) {
    if (!shown_) return;
    double elapsed = Seconds();
    // The last update skips the time limit, otherwise the final count and its line break could be
    // lost.
    if (done < total_ && elapsed - last_ < 0.25) return;
    last_ = elapsed;
    // Assumes the remaining runs go at the average pace so far: 300 of 1200 done in 10 s leaves 10
    // * 900 / 300 = 30 s.
    double left = done ? elapsed * static_cast<double>(total_ - done) / static_cast<double>(done) : 0;
    // The trailing spaces cover the end of a longer line printed before.
    std::fprintf(stderr, "\r%zu/%zu runs, %.0f s, about %.0f s left   ", done, total_, elapsed, left);
    if (done == total_) std::fprintf(stderr, "\n");
    std::fflush(stderr);
  }
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  size_t total_;
  bool shown_;
  // Below zero by more than the update interval, so the first update is shown at once.
  double last_ = -1;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Truncates the file, unlike the append-mode test in ParseOptions, which leaves existing contents
// alone until the runs are done.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out << text);
}
}  // namespace

int CurveCommand(const Args& args) {
  CurveOptions o;
  std::string error;
  if (!ParseOptions(args, o, error)) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), kUsage);
    return kExitBadInput;
  }
  // Run k of every bot on every level uses seed + k, so the bots are compared on the same seeds:
  // seed 1 with 20 runs plays 1 to 20. The sum wraps around at 32 bits.
  std::vector<Task> tasks;
  for (size_t l = 0; l < o.levels.size(); ++l)
    for (size_t b = 0; b < o.bots.size(); ++b)
      for (int k = 0; k < o.runs; ++k) tasks.push_back({l, b, o.seed + static_cast<uint32_t>(k)});

  Progress progress(tasks.size());
  std::vector<std::string> answers;
  // The first callback runs in the workers and the second in this process. Separate processes
  // rather than threads, because the game keeps its state in statics such as
  // SessionAssistant::main, which parallel sessions would share.
  if (!RunForked(
          tasks.size(), o.jobs, [&](size_t i) { return PlayTask(o, tasks[i]); },
          [&](size_t done) { progress.Update(done); }, answers, error)) {
    std::fprintf(stderr, "curve: %s\n", error.c_str());
    return kExitFailure;
  }

  CurveReport report;
  report.seed = o.seed;
  report.runs = o.runs;
  for (BotKind b : o.bots) report.bots.emplace_back(BotKindName(b));
  // Pointers into o.levels, which must not grow or shrink while they are in use.
  std::vector<const LevelProfile*> profiles;
  for (const NamedLevel& l : o.levels) profiles.push_back(&l.profile);
  std::vector<MechanicLabel> labels = LabelMechanics(profiles);
  std::vector<std::vector<std::vector<RunFigures>>> runs(
      o.levels.size(), std::vector<std::vector<RunFigures>>(o.bots.size()));
  // answers[i] belongs to tasks[i] whichever worker finished first, so the grouping does not
  // depend on timing.
  for (size_t i = 0; i < tasks.size(); ++i) {
    RunFigures f;
    if (!ReadAnswer(answers[i], f)) {
      std::fprintf(stderr, "curve: a worker's answer does not read: \"%s\"\n", answers[i].c_str());
      return kExitFailure;
    }
    runs[tasks[i].level][tasks[i].bot].push_back(f);
  }
  for (size_t l = 0; l < o.levels.size(); ++l) {
    const NamedLevel& named = o.levels[l];
    CurveLevel level;
    // A level without a number of its own takes its position in the list, counted from 1.
    level.number = named.number ? named.number : static_cast<int>(l + 1);
    level.path = named.path;
    level.mechanic = labels[l];
    level.target = TargetName(named.profile);
    level.limit = LimitText(named.profile);
    for (size_t b = 0; b < o.bots.size(); ++b) level.bots.push_back(Summarise(runs[l][b]));
    report.levels.push_back(level);
  }
  // Must follow the loop above, since a level is judged against its neighbours, and precede the
  // table and files, which show the marks. Index 0 exists because ParseBots never succeeds with an
  // empty list.
  auto casual = std::find(o.bots.begin(), o.bots.end(), BotKind::Casual);
  MarkReliefAndHard(report, casual == o.bots.end() ? 0 : static_cast<size_t>(casual - o.bots.begin()));

  PrintTable(report);
  // The same cap that RunForked applies: no more workers than tasks.
  std::printf("%zu runs in %.1f s over %d worker(s)\n", tasks.size(), progress.Seconds(),
              std::min<int>(o.jobs, static_cast<int>(tasks.size())));
  // Written after the table, so a failed write still leaves the figures on the terminal.
  if (!o.jsonFile.empty() && !WriteFile(o.jsonFile, ReportJson(report).dump(1) + "\n")) {
    std::fprintf(stderr, "--json: %s cannot be written\n", o.jsonFile.c_str());
    return kExitBadInput;
  }
  if (!o.svgFile.empty() && !WriteFile(o.svgFile, CurveSvg(report))) {
    std::fprintf(stderr, "--svg: %s cannot be written\n", o.svgFile.c_str());
    return kExitBadInput;
  }
  return kExitOk;
}
