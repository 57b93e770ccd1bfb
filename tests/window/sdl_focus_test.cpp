// The window losing focus: the game runs on for a moment so the "Pause" page the loss brings up can
// finish opening, then stands still until the focus comes back. SDL's dummy video driver, no display.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
class FrameCounter : public Component {
 public:
  static inline int frames = 0;
  void Update() override { frames++; }
};

// Frames for `seconds` of real time; returns how many the game stepped.
int RunFor(SdlBackend& backend, double seconds) {
  const int before = FrameCounter::frames;
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    backend.ProcessEvents();
    backend.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return FrameCounter::frames - before;
}
}  // namespace

TEST(SdlFocus, AfterTheFocusGoesTheGameRunsOnBrieflyThenStandsStillUntilItComesBack) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlBackend backend;
  SdlSettings settings;
  settings.audio = false;
  settings.vsync = false;
  std::string error;
  if (backend.Init(settings, error) != SdlInitResult::Ok) GTEST_SKIP() << "no dummy video driver: " << error;
  GameObject::Create("Counter")->AddComponent<FrameCounter>();
  EXPECT_GT(RunFor(backend, 0.1), 0);

  SdlBackend::PostFocusChange(false);
  EXPECT_GT(RunFor(backend, 0.3), 5) << "the pause page is still opening";
  RunFor(backend, 0.4);
  EXPECT_EQ(RunFor(backend, 0.3), 0) << "in the background, at rest";
  SdlBackend::PostFocusChange(true);
  EXPECT_GT(RunFor(backend, 0.1), 0);
  Scene::Teardown();
  backend.Shutdown();
  unsetenv("SDL_VIDEODRIVER");
}
