// chipfall: the game in a window.
#include <cstdio>

int main() {
  std::printf("chipfall: the window is not built yet; use chipfall-sim\n");
  return 0;
}
