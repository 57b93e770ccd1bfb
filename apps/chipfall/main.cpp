// chipfall: the game in a window. Wires the SDL backend, the saved game, the content and the
// game scene together and runs the frame loop.
#include <cstdio>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "AutoPlayer.h"
#include "LevelLauncher.h"
#include "Options.h"
#include "content/ContentDir.h"
#include "content/GameScene.h"
#include "content/LoadingScene.h"
#ifdef CHIPFALL_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SpriteRasterCache.h"
#endif
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"

namespace {
// exitBadOptions also covers a level number that is not shipped, and exitFailed a screenshot that
// could not be written.
constexpr int exitOk = 0, exitFailed = 1, exitBadOptions = 2, exitNoDisplay = 3;

// Where the headless game sits: beside this program.
std::string SimulatorPath() {
  std::error_code ec;
  // The link names the running program itself, whatever the current folder. If it cannot be read,
  // the bare program name has to do.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "chipfall-sim";
  std::filesystem::path sim = self.parent_path() / "chipfall-sim";
  std::filesystem::path relative = sim.lexically_relative(std::filesystem::current_path(ec));
  // Prefers the short form for the message: run from /work, a program in /work/build gives
  // "build/chipfall-sim". A path that would climb out with ".." is shown in full instead.
  return !ec && !relative.empty() && !relative.string().starts_with("..") ? relative.string() : sim.string();
}

bool HasLevel(const std::vector<std::shared_ptr<LevelProfile>>& levels, int number) {
  // Compares the level's own number, so the position in the list does not matter.
  for (const auto& level : levels)
    if (level->level == number) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "chipfall: %s\nTry 'chipfall --help'.\n", error.c_str());
    return exitBadOptions;
  }
  // Help and version return before the level loading starts, and help wins when both are given.
  if (options.help) {
    std::fputs(UsageText(), stdout);
    return exitOk;
  }
  if (options.version) {
    std::printf("chipfall %s\n", CHIPFALL_VERSION);
    return exitOk;
  }
  // The shipped levels are read while the window opens; a level asked for is checked before it does.
  std::future<std::vector<std::shared_ptr<LevelProfile>>> loading = std::async(std::launch::async, LoadShippedLevels);
  // Stays empty unless a level was asked for. A future from std::async waits in its destructor, so
  // each return below still lets the reading finish before the program ends.
  std::vector<std::shared_ptr<LevelProfile>> levels;
  if (options.level) {
    // get() waits for the reading and leaves `loading` without a result, which the valid() test
    // further down relies on.
    levels = loading.get();
    if (!HasLevel(levels, *options.level)) {
      std::fprintf(stderr, "chipfall: --level %d: there is no such level (%zu level%s shipped)\n", *options.level,
                   levels.size(), levels.size() == 1 ? " is" : "s are");
      return exitBadOptions;
    }
  }

#ifndef CHIPFALL_HAS_SDL
  std::fprintf(stderr,
               "chipfall: this build has no window (it was configured without SDL2, SDL2_ttf, librsvg and cairo; "
               "scripts/install-deps installs them). To play without one, use %s\n",
               SimulatorPath().c_str());
  return exitNoDisplay;
#else
  SdlSettings settings;
  // ParseOptions sets width and height together, so testing one covers both.
  if (options.width) {
    settings.width = *options.width;
    settings.height = *options.height;
    settings.fitToDisplay = false;
  }
  settings.spriteFolder = std::filesystem::path(ContentDir()) / "sprites";
  settings.spriteCache = SpriteRasterCache::DefaultFolder();
  SdlBackend backend;
  // `error` is reused here: Init fills it for the two failing cases. Both return before the store
  // is given its file and before a scene is registered.
  switch (backend.Init(settings, error)) {
    case SdlInitResult::Ok:
      break;
    case SdlInitResult::NoDisplay:
      std::fprintf(stderr,
                   "chipfall: no display found (%s); the game needs a window. To play without one, use %s\n",
                   error.c_str(), SimulatorPath().c_str());
      return exitNoDisplay;
    case SdlInitResult::Failed:
      std::fprintf(stderr, "chipfall: %s\n", error.c_str());
      return exitFailed;
  }

  KeyValueStore::UseFile(options.dataDir.empty() ? KeyValueStore::DefaultDataPath()
                                                 : options.dataDir / "store.json");
  GameSceneOptions scene;
  // A future can be read only once, so the levels come from wherever they are now: still in
  // `loading`, or already in `levels` after the check above.
  scene.levels = loading.valid() ? loading.get() : std::move(levels);
  Application::RegisterScene(loadingSceneIndex, &BuildLoadingScene);
  // The builder holds references to locals of main and may run only once the loading scene has
  // finished, so `scene` and `options` must outlive the frame loop.
  Application::RegisterScene(gameSceneIndex, [&scene, &options] {
    BuildGameScene(scene);
    // With --open alone the launcher gets level 0, which it takes as no level to start, and just
    // shows the page.
    if (options.level || !options.open.empty())
      GameObject::Create("LevelLauncher")
          ->AddComponent<LevelLauncher>(options.level.value_or(0), options.choose, options.open);
    if (options.bot) GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
  });
  // A player's launch opens on the loading bar; asking for a level, a page or the bot goes straight to the game.
  Application::LoadScene(options.level || options.bot || !options.open.empty() ? gameSceneIndex : loadingSceneIndex);

  int status = exitOk;
  while (backend.ProcessEvents()) {
    backend.Frame();
    // Sits between Frame and Present, so the screenshot follows a complete frame and that last
    // frame is not presented. With --after 2.5 the loop ends at the first frame where
    // secondsRunning() has reached 2.5.
    if (options.after && backend.secondsRunning() >= *options.after) {
      // A failed screenshot changes only the exit status; the teardown and the save below still
      // run.
      if (!options.screenshot.empty() && !backend.Screenshot(options.screenshot)) status = exitFailed;
      break;
    }
    backend.Present();
  }
  // The scene goes first: anything its objects store on their way out is still part of the save,
  // and the backend stays up until they are gone.
  Scene::Teardown();
  KeyValueStore::Save();  // a failure is logged, and the file on disk stays as it was
  backend.Shutdown();
  return status;
#endif
}
