// chipfall-sim: the game without a window, for scenarios, bots and level checks.
#include <cstdio>
#include <cstring>

#include "Commands.h"

namespace {
// Picks a command by the first argument and returns that command's result as the exit code. Usage
// text goes to stderr when the call was wrong and to stdout when help was asked for, so requested
// help can be piped.
void Usage(FILE* to = stderr) {
  std::fprintf(to,
               "usage: chipfall-sim COMMAND ...\n"
               "  run SCENARIO.json        play a scenario headless and print its snapshots as JSON\n"
               "  validate PATH...         check level files or folders of level files\n"
               "  play LEVELS... [--seed S] [--runs K] [--bot best|casual|random] [--boosters ID,ID] [--json] [--record FILE]\n"
               "                           the bot plays each level K times with seeds S, S+1, ...\n"
               "  soak LEVELS... [--seed S] [--runs K] [--bot best|casual|random]\n"
               "                           as play, and fails (exit 1) on a run that sticks or ends unclean\n"
               "  curve LEVELS... [--runs K] [--seed S] [--bot best,casual] [--jobs N] [--json FILE] [--svg FILE]\n"
               "                           each bot plays each level K times over the cores: win rates, stars,\n"
               "                           moves or seconds left, scores; a JSON record and an SVG chart\n"
               "  --version                print the version\n"
               "  --help                   show this text\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return kExitBadInput;
  }
  // The version and help flags are recognised only in first place; after a command name they are
  // passed on to that command.
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("chipfall-sim %s\n", CHIPFALL_VERSION);
    return 0;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    Usage(stdout);
    return 0;
  }
  // Drops the program and command names. With argc at 2 the range is empty, so the command gets no
  // arguments and has to handle that itself, as validate does with its own usage line.
  Args rest(argv + 2, argv + argc);
  if (std::strcmp(argv[1], "validate") == 0) return ValidateCommand(rest);
  if (std::strcmp(argv[1], "run") == 0) return RunCommand(rest);
  if (std::strcmp(argv[1], "play") == 0) return PlayCommand(rest);
  if (std::strcmp(argv[1], "soak") == 0) return SoakCommand(rest);
  if (std::strcmp(argv[1], "curve") == 0) return CurveCommand(rest);
  // Reached only when no command name matched, so an unknown command ends like a missing one.
  Usage();
  return kExitBadInput;
}
