// The least a window program does before its first frame: SDL's video start, a window and a
// renderer made as the game makes them, one cleared frame. scripts/bench-window measures the
// game against it. It says "first frame" on stderr once the frame is shown, then ends, or keeps
// presenting frames for --stay seconds so its steady memory can be read.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
bool ParseSize(const char* text, int& w, int& h) { return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0; }

int Usage() {
  std::fputs("usage: window_minimal [--windowed WxH] [--stay SECONDS]\n", stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  int w = 540, h = 960;
  double stay = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windowed") == 0 && i + 1 < argc) {
      if (!ParseSize(argv[++i], w, h)) return Usage();
    } else if (std::strcmp(argv[i], "--stay") == 0 && i + 1 < argc) {
      stay = std::atof(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "window_minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Window* window = SDL_CreateWindow("window_minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The game's flags; it falls back to software drawing the same way.
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "window_minimal: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const Uint64 started = SDL_GetTicks64();
  bool first = true, quit = false;
  while (!quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(renderer, 32, 40, 64, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (first) {
      std::fputs("first frame\n", stderr);
      std::fflush(stderr);
      first = false;
    }
    if (static_cast<double>(SDL_GetTicks64() - started) >= stay * 1000) break;
    SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
