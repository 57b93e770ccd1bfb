// One cleared frame after another, with the game's window and renderer flags.
#include "engine/backend/sdl/MinimalWindow.h"

#include <SDL.h>

#include "engine/backend/sdl/RendererChoice.h"

#include <cstdio>
#include <vector>

// Runs a window's whole life in one call: SDL start, window and renderer, an optional texture,
// then a loop that polls, clears, draws and presents until a quit event or until the time is up.
// Without SDL, a window or a renderer it prints SDL's error and returns 1. A texture that can't be
// made is no failure; the frames are then just cleared.
int RunMinimalWindow(const MinimalWindowOptions& options) {
  const int w = options.width, h = options.height;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "window_minimal: %s\n", SDL_GetError());
    return 1;
  }
  // SDL reads this hint when a texture is created, so it has to be set before that.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (options.gameRenderer) PreferSoftwareDrawingWithoutDevice();
  SDL_Window* window = SDL_CreateWindow("window_minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The game's flags; it falls back to software drawing the same way.
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // A failed window ends up here too, since the renderer then stays null.
  if (!renderer) {
    std::fprintf(stderr, "window_minimal: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  SDL_Texture* picture = nullptr;
  if (options.textured) {
    // A plain vertical gradient, made and uploaded as the game uploads a rasterised sprite.
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    // Opaque, with green rising down the rows: at a height of 960, row 0 gives 0, row 480 gives
    // 127 and row 959 gives 254.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = 0xff000000u | static_cast<Uint32>(y * 255 / h) << 8;
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (picture) {
      SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
      SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
  }
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  const SDL_Vertex quad[4] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}}, {{fw, 0}, {255, 255, 255, 255}, {1, 0}},
                              {{fw, fh}, {255, 255, 255, 255}, {1, 1}}, {{0, fh}, {255, 255, 255, 255}, {0, 1}}};
  const int corners[6] = {0, 1, 2, 0, 2, 3};

  const Uint64 started = SDL_GetTicks64();
  bool first = true, quit = false;
  while (!quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(renderer, 32, 40, 64, 255);
    SDL_RenderClear(renderer);
    if (picture) SDL_RenderGeometry(renderer, picture, quad, 4, corners, 6);
    SDL_RenderPresent(renderer);
    if (first) {
      std::fputs("first frame\n", stderr);
      std::fflush(stderr);
      first = false;
    }
    // Tested after presenting, so even a stay of 0 seconds shows one frame.
    if (static_cast<double>(SDL_GetTicks64() - started) >= options.staySeconds * 1000) break;
    // Keeps the loop from spinning when vsync does not hold frames back.
    SDL_Delay(16);
  }
  // The texture goes first, because destroying the renderer frees its textures and would leave
  // this pointer dangling.
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
