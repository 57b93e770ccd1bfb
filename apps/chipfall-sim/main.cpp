// chipfall-sim: the game without a window, for scenarios, bots and level checks.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "usage: chipfall-sim run SCENARIO.json\n");
  return 2;
}
