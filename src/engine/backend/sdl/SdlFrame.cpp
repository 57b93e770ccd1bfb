// The window backend's frame: the engine's step with real time, the window settings the game
// changed, the drawing of the scene and the UI, and screenshots of the result.
#include <cairo.h>

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlState.h"
#include "engine/backend/draw/FrameLayers.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"

namespace {
constexpr Color noCamera{0.05f, 0.05f, 0.08f, 1};
// Real seconds the game still runs after the window loses focus: longer than any panel clip.
constexpr double backgroundSettleSeconds = 0.6;

// Full screen, keep-screen-on and background pause as the game last set them.
void ApplySettings(SdlState& s) {
  if (Screen::fullScreen != s.fullScreen) {
    if (SDL_SetWindowFullscreen(s.window, Screen::fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
      s.fullScreen = Screen::fullScreen;
    } else {
      Log::Write(std::string("Window: full screen could not be changed (") + SDL_GetError() + ")");
      Screen::fullScreen = s.fullScreen;
    }
  }
  bool allow = Screen::sleepTimeout != SleepTimeout::NeverSleep;
  if (allow != s.screenSaverAllowed) {
    if (allow) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
    s.screenSaverAllowed = allow;
  }
}

void Draw(SdlState& s) {
  Camera* camera = Camera::main();
  SDL_Color bg = GeometryBatch::ToSdl(camera ? camera->backgroundColor : noCamera);
  SDL_RenderSetClipRect(s.renderer, nullptr);
  SDL_SetRenderDrawColor(s.renderer, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(s.renderer);
  if (s.pixelWidth <= 0 || s.pixelHeight <= 0) return;

  s.drawList.Collect();
  s.uiList.Build();
  s.batch.Begin(s.renderer, s.pixelHeight);
  DrawFrameLayers({s.world, s.ui, s.drawList, s.uiList, {&s.sprites, &s.text, &s.shapes, &s.batch},
                   {&s.sprites, &s.text, &s.batch}, s.pixelWidth, s.pixelHeight,
                   [&s](const Camera::Viewport* px) {
                     if (!px) return SDL_RenderSetClipRect(s.renderer, nullptr), void();
                     SDL_Rect clip{static_cast<int>(px->x),
                                   static_cast<int>(static_cast<float>(s.pixelHeight) - px->y - px->height),
                                   static_cast<int>(px->width), static_cast<int>(px->height)};
                     SDL_RenderSetClipRect(s.renderer, &clip);
                   }});
  s.text.EndFrame();
  s.sprites.EndFrame();
}
}  // namespace

void SdlBackend::Frame() {
  if (!state_) return;
  SdlState& s = *state_;
  ApplySettings(s);
  s.links.Reap(false);

  const uint64_t now = SDL_GetPerformanceCounter();
  // In the background the game stands still, but input still in hand (the releases of a focus
  // loss) gets its frame first, and the page the loss brought up ("Pause") finishes opening.
  const bool settling = static_cast<double>(now - s.focusLost) <
                        backgroundSettleSeconds * static_cast<double>(SDL_GetPerformanceFrequency());
  const bool still = !s.focused && !Application::runInBackground && !settling && s.frame.events.empty();
  if (still != s.standingStill) {
    s.standingStill = still;
    s.audio.SetPaused(still);
  }
  if (!still) {
    double dt = static_cast<double>(now - s.lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (s.lastFrame == s.started) dt = 1.0 / 60;  // the first frame has no measured length
    FrameLoop::Step(s.frame, static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(s.settings.maxFrameTime))));
    s.frame.Clear();
  }
  s.lastFrame = now;  // time standing still is not handed to the game afterwards
  if (!(SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED)) Draw(s);
}

bool SdlBackend::Screenshot(const std::filesystem::path& path) {
  if (!state_) return false;
  SdlState& s = *state_;
  const int w = s.pixelWidth, h = s.pixelHeight;
  if (w <= 0 || h <= 0) return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
    Log::Write(std::string("Screenshot: the window could not be read (") + SDL_GetError() + ")");
    return false;
  }
  // ARGB8888 words are cairo's RGB24 words; the unused top byte is ignored.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_RGB24, w, h, w * 4);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    Log::Write("Screenshot: " + path.string() + " could not be written (" + cairo_status_to_string(status) + ")");
    return false;
  }
  return true;
}
