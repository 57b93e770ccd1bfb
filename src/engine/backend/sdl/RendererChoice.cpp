// The renderer choice for machines without a graphics device.
#include "engine/backend/sdl/RendererChoice.h"

#include <SDL.h>

#ifdef __linux__
#include <unistd.h>
#endif

#include <system_error>

bool HasGraphicsDevice(const std::filesystem::path& devices) {
#ifdef __linux__
  auto usable = [](const std::filesystem::path& p) { return access(p.c_str(), R_OK | W_OK) == 0; };
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ec))
    if (usable(entry.path())) return true;
  return usable(devices / "nvidia0");
#else
  (void)devices;
  return true;
#endif
}

void PreferSoftwareDrawing() {
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  // Otherwise SDL puts the window's own pixels on a GL texture, and Mesa's LLVM loads anyway.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

bool PreferSoftwareDrawingWithoutDevice() {
  if (HasGraphicsDevice()) return false;
  PreferSoftwareDrawing();
  return true;
}
