// The browser backend's set-up, frame and the entry points the page calls.
#include "engine/backend/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <random>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioListener.h"
#include "engine/backend/FrameLoop.h"
#include "engine/backend/web/WebImports.h"
#include "engine/backend/web/WebState.h"
#include "engine/backend/draw/FrameLayers.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"

namespace {
constexpr Color noCamera{0.05f, 0.05f, 0.08f, 1};
constexpr int storeCheckFrames = 30;  // how often a written profile is looked for, to sync it

std::unique_ptr<WebState> state;

void Draw(WebState& s) {
  Camera* camera = Camera::main();
  Color bg = camera ? camera->backgroundColor : noCamera;
  chipfall_web_gl_begin(s.pixelWidth, s.pixelHeight, bg.r, bg.g, bg.b);
  s.drawList.Collect();
  s.uiList.Build();
  s.batch.Begin(
      [](TextureId texture, const std::vector<TriangleBatch::Vertex>& vertices, const std::vector<int>& indices) {
        chipfall_web_gl_draw(WebTextureNumber(texture), vertices.data(), static_cast<int>(vertices.size()),
                             indices.data(), static_cast<int>(indices.size()));
      },
      s.pixelHeight);
  // WebGL's scissor box has its origin at the bottom-left, as the engine's screen has.
  DrawFrameLayers({s.world, s.ui, s.drawList, s.uiList, {&s.sprites, &s.text, &s.shapes, &s.batch},
                   {&s.sprites, &s.text, &s.batch}, s.pixelWidth, s.pixelHeight, [](const Camera::Viewport* px) {
                     if (!px) return chipfall_web_gl_clip(0, 0, 0, 0, 0);
                     chipfall_web_gl_clip(1, static_cast<int>(px->x), static_cast<int>(px->y),
                                          static_cast<int>(px->width), static_cast<int>(px->height));
                   }});
  s.text.EndFrame();
  s.sprites.EndFrame();
}

// The store writes its file on its own schedule; a changed file is copied to the browser's storage.
void SyncProfile(WebState& s, bool now) {
  if (!now && ++s.framesSinceStoreCheck < storeCheckFrames) return;
  s.framesSinceStoreCheck = 0;
  std::filesystem::path file = KeyValueStore::FilePath();
  if (file.empty()) return;
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  if (ec || written == s.storeWritten) return;
  s.storeWritten = written;
  chipfall_web_storage_flush();
}

void Frame() {
  WebState& s = *state;
  const double now = chipfall_web_now();
  const bool still = !s.visible && !Application::runInBackground && s.frame.events.empty();
  if (still != s.standingStill) {
    s.standingStill = still;
    s.audio.SetPaused(still);
  }
  if (!still) {
    double dt = s.firstFrame ? 1.0 / 60 : now - s.lastFrame;  // the first frame has no measured length
    s.firstFrame = false;
    FrameLoop::Step(s.frame, static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(s.settings.maxFrameTime))));
    s.frame.Clear();
    Draw(s);
  }
  s.lastFrame = now;  // time standing still is not handed to the game afterwards
  SyncProfile(s, false);
}
}  // namespace

WebState& Web() { return *state; }

bool WebBackend::Init(const WebSettings& settings, std::string& error) {
  state = std::make_unique<WebState>();
  WebState& s = *state;
  s.settings = settings;
  if (!chipfall_web_gl_init()) {
    error = "this browser cannot draw the game (WebGL with 32-bit indices is missing)";
    state.reset();
    return false;
  }
  s.shapes.Create();
  s.sprites.Init(s.shapes.Placeholder());
  chipfall_web_listen();  // also reads the canvas size
  chipfall_web_audio_start(WebAudioOutput::framesPerBuffer);
  AudioListener::SetOutput(&s.audio);
  Application::SetUrlOpener(&s.links);
  // A phone's browser gets a phone's touch rules.
  const bool touch = chipfall_web_touch_screen() != 0;
  Input::touchSupported = touch;
  if (touch) Application::platform = RuntimePlatform::Android;
  Screen::fullScreen = false;
  // The game never seeds the generator; a player's visits should not all deal the same boards.
  Random::InitState(std::random_device{}());
  s.started = s.lastFrame = chipfall_web_now();
  return true;
}

void WebBackend::Run() { emscripten_set_main_loop(Frame, 0, false); }

bool WebBackend::storageAvailable() { return chipfall_web_storage_ok() != 0; }

// Called by the page.
extern "C" {
EMSCRIPTEN_KEEPALIVE void chipfall_web_pointer(int phase, int touch, int button, int id, float x, float y) {
  if (!state || phase < 0 || phase > 3) return;
  state->input.Pointer(static_cast<WebInput::Phase>(phase), touch != 0, button, id, {x, y}, state->frame);
}

EMSCRIPTEN_KEEPALIVE void chipfall_web_wheel(float notches) {
  if (state) state->frame.Wheel({0, notches});
}

EMSCRIPTEN_KEEPALIVE void chipfall_web_back(int down) {
  if (state) state->input.Back(down != 0, state->frame);
}

EMSCRIPTEN_KEEPALIVE void chipfall_web_resize(int width, int height, float dpi) {
  if (!state) return;
  state->pixelWidth = std::max(width, 1);
  state->pixelHeight = std::max(height, 1);
  Screen::width = state->pixelWidth;
  Screen::height = state->pixelHeight;
  Screen::dpi = dpi;
}

EMSCRIPTEN_KEEPALIVE void chipfall_web_visible(int visible) {
  if (!state || state->visible == (visible != 0)) return;
  WebState& s = *state;
  s.visible = visible != 0;
  if (!s.visible) s.input.ReleaseAll(s.frame);
  Scene::SendApplicationPause(!s.visible);
  if (!s.visible) {
    KeyValueStore::Save();  // a failure is logged, and the stored profile stays as it was
    SyncProfile(s, true);
  }
}

EMSCRIPTEN_KEEPALIVE void chipfall_web_mix(float* out, int frames, int sampleRate) {
  if (state) state->audio.Mix(out, frames, sampleRate);
}
}
