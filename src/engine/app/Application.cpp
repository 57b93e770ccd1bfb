/*
 * Keeps a table of scene builders by index and changes scene by tearing down the old one and
 * running the new builder. LoadScene does this at once outside a frame; during a frame or a build
 * it only records the index, and EndFrame carries it out. All of this shares one state object,
 * which also holds the quit flag and the link opener. A reset hook clears the part that belongs to
 * a scene.
 */
#include "engine/app/Application.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
constexpr RuntimePlatform BuildPlatform() {
#if defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

constexpr int kNoScene = -1;

struct AppState {
  std::map<int, Application::SceneBuilder> scenes;
  int loaded = kNoScene;
  int pending = kNoScene;
  bool building = false;
  bool quit = false;
  UrlOpener* opener = nullptr;
};
// Created on first use, so a call made from another file's static initialiser finds it ready.
AppState& St() {
  static AppState s;
  return s;
}

// Leaves out scenes and opener, which must survive a teardown, and building, which Build manages
// itself.
void ResetSceneState() {
  AppState& s = St();
  s.loaded = kNoScene;
  s.pending = kNoScene;
  s.quit = false;
  Application::runInBackground = false;
  Application::targetFrameRate = -1;
}

[[maybe_unused]] const bool resetRegistered = Scene::AddResetHook(&ResetSceneState);

void Build(int index) {
  AppState& s = St();
  auto it = s.scenes.find(index);
  if (it == s.scenes.end()) return;  // unregistered since it was asked for
  // Teardown runs ResetSceneState, which clears quit, so a request already made is saved here and
  // put back afterwards.
  bool quit = s.quit;
  Scene::Teardown();
  s.quit = quit;
  s.building = true;
  // A copy, so a builder that registers scenes cannot pull itself away while it runs.
  Application::SceneBuilder builder = it->second;
  if (builder) builder();
  s.building = false;
  // Set only after the builder returns; while it runs, loadedSceneIndex still gives the -1 left by
  // the teardown.
  s.loaded = index;
}
}  // namespace

RuntimePlatform Application::platform = BuildPlatform();
bool Application::runInBackground = false;
int Application::targetFrameRate = -1;

void Application::RegisterScene(int index, SceneBuilder builder) { St().scenes[index] = std::move(builder); }

void Application::LoadScene(int index) {
  AppState& s = St();
  if (!s.scenes.count(index)) {
    Log::Write("LoadScene(" + std::to_string(index) + ") ignored: no scene registered with that index");
    return;
  }
  if (Scene::InFrame() || s.building) {
    s.pending = index;
    return;
  }
  // An immediate load replaces a request still waiting for EndFrame.
  s.pending = kNoScene;
  Build(index);
}

int Application::loadedSceneIndex() { return St().loaded; }

void Application::EndFrame() {
  AppState& s = St();
  if (s.pending == kNoScene || Scene::InFrame() || s.building) return;
  int index = s.pending;
  // Cleared before Build, because the builder may itself call LoadScene, and that new request has
  // to last until the next EndFrame.
  s.pending = kNoScene;
  Build(index);
}

bool Application::isEditor() {
  return platform == RuntimePlatform::LinuxEditor || platform == RuntimePlatform::WindowsEditor ||
         platform == RuntimePlatform::OSXEditor;
}

bool Application::isMobilePlatform() {
  return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android;
}

void Application::Quit() { St().quit = true; }
bool Application::quitRequested() { return St().quit; }

void Application::OpenURL(std::string_view url) {
  // CheckOpenable has already logged the refusal.
  if (!UrlOpener::CheckOpenable(url)) return;
  UrlOpener* opener = St().opener;
  if (!opener) {
    Log::Write("OpenURL \"" + UrlOpener::Printable(url) + "\" not opened: this platform has no link opener");
    return;
  }
  opener->Open(std::string(url));
}

void Application::SetUrlOpener(UrlOpener* opener) { St().opener = opener; }
UrlOpener* Application::urlOpener() { return St().opener; }
