// chipfall-sim: the game without a window, for scenarios, bots and level checks.
#include <cstdio>
#include <cstring>

#include "Commands.h"

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: chipfall-sim COMMAND ...\n"
               "  run SCENARIO.json        play a scenario headless and print its snapshots as JSON\n"
               "  validate PATH...         check level files or folders of level files\n");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage();
    return kExitBadInput;
  }
  Args rest(argv + 2, argv + argc);
  if (std::strcmp(argv[1], "validate") == 0) return ValidateCommand(rest);
  if (std::strcmp(argv[1], "run") == 0) return RunCommand(rest);
  Usage();
  return kExitBadInput;
}
