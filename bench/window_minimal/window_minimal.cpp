// A yardstick for the game's window: the least a window program does before its first frame
// (engine/backend/sdl/MinimalWindow). scripts/bench-window measures the game against it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/backend/sdl/MinimalWindow.h"

namespace {
bool ParseSize(const char* text, int& w, int& h) { return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

int Usage() {
  std::fputs("usage: window_minimal [--windowed WxH] [--stay SECONDS] [--textured] [--game-renderer]\n", stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  MinimalWindowOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windowed") == 0 && i + 1 < argc) {
      if (!ParseSize(argv[++i], options.width, options.height)) return Usage();
    } else if (std::strcmp(argv[i], "--stay") == 0 && i + 1 < argc) {
      options.staySeconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--textured") == 0) {
      options.textured = true;
    } else if (std::strcmp(argv[i], "--game-renderer") == 0) {
      options.gameRenderer = true;
    } else {
      return Usage();
    }
  }
  return RunMinimalWindow(options);
}
