// Opening and closing the window backend, its events and its presentation.
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioListener.h"
#include "engine/backend/sdl/RendererChoice.h"
#include "engine/backend/sdl/SdlState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace {
constexpr int defaultFrameRate = 60;   // the cap when vsync does not hold frames back
constexpr int backgroundFrameRate = 10;
constexpr int minimumWindowSide = 240;

bool HasDisplayVariable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  // An explicit video driver (kmsdrm, offscreen) needs neither.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

// The window systems the environment names, for SDL to try in that order. Left to itself SDL
// would fall back to drivers that open no visible window, and the game would run unseen.
std::string WindowSystems(std::string& where) {
  std::string drivers;
  for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
    const char* v = std::getenv(variable);
    if (!v || !*v) continue;
    drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    where += (where.empty() ? "" : " or ") + std::string(variable) + "=" + v;
  }
  return drivers;
}

// The window size in desktop units: as asked, or shrunk to fit the display's usable area.
void FitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // Room for the window's title bar and borders.
  const float room = 0.92f;
  float k = std::min({1.f, room * static_cast<float>(usable.w) / static_cast<float>(w),
                      room * static_cast<float>(usable.h) / static_cast<float>(h)});
  w = std::max(minimumWindowSide, static_cast<int>(static_cast<float>(w) * k));
  h = std::max(minimumWindowSide, static_cast<int>(static_cast<float>(h) * k));
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
  Log::Write(std::string("Window: no hardware renderer (") + SDL_GetError() + "); drawing in software");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Screen size, dpi and the mouse's scale from the window's current size.
void ReadSizes(SdlState& s) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(s.window, &ww, &wh);
  SDL_GetRendererOutputSize(s.renderer, &s.pixelWidth, &s.pixelHeight);
  s.input.SetSizes(ww, wh, s.pixelWidth, s.pixelHeight);
  Screen::width = s.pixelWidth;
  Screen::height = s.pixelHeight;
  float ddpi = 0;
  int display = std::max(SDL_GetWindowDisplayIndex(s.window), 0);
  if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) ddpi = 96;
  Screen::dpi = ddpi * (ww > 0 ? static_cast<float>(s.pixelWidth) / static_cast<float>(ww) : 1.f);
}

// After the first frame is shown: finding and opening a sound device takes milliseconds the first
// screen need not wait for. Sounds already playing by then are handed over with the next frame.
void OpenAudio(SdlState& s) {
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Write(std::string("Audio: no sound (") + SDL_GetError() + ")");
  } else if (!s.audio.Open(why)) {
    Log::Write("Audio: no sound (" + why + ")");
  }
  if (!s.audio.isOpen()) return;
  s.audio.SetPaused(s.standingStill);
  AudioListener::SetOutput(&s.audio);
}

double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }
}  // namespace

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Shutdown(); }

SdlInitResult SdlBackend::Init(const SdlSettings& settings, std::string& error) {
  Shutdown();
  if (!HasDisplayVariable()) {
    error = "DISPLAY is not set";
    return SdlInitResult::NoDisplay;
  }
  // Touches arrive as touches only; the mouse is a mouse only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A click that focuses the window is also a click in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The screen saver follows the system unless the game asks to keep the screen on.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (PreferSoftwareDrawingWithoutDevice()) Log::Write("Window: no graphics device; software drawing preferred");
  SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
  std::string where;
  // Default priority: an SDL_VIDEODRIVER set in the environment still wins.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, WindowSystems(where).c_str(), SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = (where.empty() ? std::string("the video system did not start") : "nothing answered at " + where) + ": " +
            SDL_GetError();
    SDL_Quit();
    return SdlInitResult::NoDisplay;
  }

  auto s = std::make_unique<SdlState>();
  s->settings = settings;
  int w = std::max(settings.width, minimumWindowSide), h = std::max(settings.height, minimumWindowSide);
  if (settings.fitToDisplay) FitToDisplay(w, h);
  s->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s->window) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    SDL_Quit();
    return SdlInitResult::Failed;
  }
  SDL_SetWindowMinimumSize(s->window, minimumWindowSide, minimumWindowSide);
  s->renderer = CreateRenderer(s->window, settings.vsync);
  if (!s->renderer) {
    error = std::string("nothing can draw into the window: ") + SDL_GetError();
    SDL_DestroyWindow(s->window);
    SDL_Quit();
    return SdlInitResult::Failed;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(s->renderer, &info) == 0) Log::Write(std::string("Window: drawing with ") + info.name);
  SDL_SetRenderDrawBlendMode(s->renderer, SDL_BLENDMODE_BLEND);

  s->ttf = TTF_Init() == 0;
  if (!s->ttf) Log::Write(std::string("Fonts: SDL_ttf did not start (") + TTF_GetError() + "); text is not drawn");
  s->fonts.Load(FontLibrary::DefaultFolders());
  s->text.Init(s->renderer, &s->fonts);
  s->shapes.Create(s->renderer);
  s->sprites.Load(s->renderer, settings.spriteFolder, s->shapes.placeholder());
  s->sprites.UseCache(settings.spriteCache);

  ReadSizes(*s);
  Screen::fullScreen = s->fullScreen = false;
  Input::touchSupported = SDL_GetNumTouchDevices() > 0;
  Application::SetUrlOpener(&s->links);
  // The game never seeds the generator; a player's launches should not all deal the same boards.
  Random::InitState(std::random_device{}());
  s->started = s->lastFrame = s->lastPresent = SDL_GetPerformanceCounter();
  state_ = std::move(s);
  return SdlInitResult::Ok;
}

bool SdlBackend::ProcessEvents() {
  if (!state_) return false;
  SdlState& s = *state_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            ReadSizes(s);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!s.focused) break;
            s.focused = false;
            s.focusLost = SDL_GetPerformanceCounter();
            s.input.ReleaseAll(s.frame);
            Scene::SendApplicationPause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (s.focused) break;
            s.focused = true;
            Scene::SendApplicationPause(false);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) Screen::fullScreen = !Screen::fullScreen;
        s.input.Handle(e, s.frame);
        break;
      default:
        s.input.Handle(e, s.frame);
        break;
    }
  }
  return !Application::quitRequested();
}

void SdlBackend::Present() {
  if (!state_) return;
  SdlState& s = *state_;
  SDL_RenderPresent(s.renderer);
  if (!s.firstShown) {
    // scripts/bench-window times the start-up by this line.
    s.firstShown = true;
    Log::Write("Window: first frame shown " +
               std::to_string(static_cast<int>(Seconds(SDL_GetPerformanceCounter() - s.started) * 1000)) +
               " ms after the window was ready");
    if (s.settings.audio) OpenAudio(s);
  }
  int rate = s.standingStill ? backgroundFrameRate
                             : (Application::targetFrameRate > 0 ? Application::targetFrameRate : defaultFrameRate);
  double left = 1.0 / rate - Seconds(SDL_GetPerformanceCounter() - s.lastPresent);
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  s.lastPresent = SDL_GetPerformanceCounter();
}

double SdlBackend::secondsRunning() const {
  return state_ ? Seconds(SDL_GetPerformanceCounter() - state_->started) : 0;
}

void SdlBackend::Shutdown() {
  if (!state_) return;
  SdlState& s = *state_;
  if (AudioListener::output() == &s.audio) AudioListener::SetOutput(nullptr);
  if (Application::urlOpener() == &s.links) Application::SetUrlOpener(nullptr);
  s.audio.Close();
  s.links.Reap(false);
  // Textures and fonts go before the renderer and SDL_ttf they belong to.
  s.text.Clear();
  s.sprites.Clear();
  s.shapes.Destroy();
  s.fonts.Close();
  if (s.ttf) TTF_Quit();
  SDL_DestroyRenderer(s.renderer);
  SDL_DestroyWindow(s.window);
  state_.reset();
  SDL_Quit();
}

void SdlBackend::PostFocusChange(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}
