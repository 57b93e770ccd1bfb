// Application services: scenes by index, platform identity, background and frame-rate settings,
// quitting, and opening a link outside the game.
#pragma once

#include <functional>
#include <string_view>

#include "engine/app/UrlOpener.h"

enum class RuntimePlatform {
  LinuxPlayer,
  WindowsPlayer,
  OSXPlayer,
  LinuxEditor,
  WindowsEditor,
  OSXEditor,
  IPhonePlayer,
  Android,
  WebGLPlayer,
};

class Application {
 public:
  // Builds a scene's objects; runs outside any frame, after the previous scene was torn down.
  using SceneBuilder = std::function<void()>;

  // Registrations outlive teardowns: they are the program's table of scenes. A second
  // registration of an index replaces the first.
  static void RegisterScene(int index, SceneBuilder builder);
  // Tears the current scene down (Scene::Teardown) and runs the builder of `index`. Called
  // during a frame, or while a scene is being built, the load waits for EndFrame (the last
  // call of the frame wins), so no component loses its objects in the middle of a step. An
  // unknown index is logged and changes nothing.
  static void LoadScene(int index);
  // The index of the scene built last; -1 before the first load and after a plain teardown.
  static int loadedSceneIndex();
  // The backend calls this after each Scene::Step: a load asked for during the frame runs here.
  static void EndFrame();

  // Set by the backend; the default is the system the program was built for. Teardown keeps it.
  static RuntimePlatform platform;
  static bool isEditor();
  // iPhone and Android: touch input and no mouse.
  static bool isMobilePlatform();

  // Settings the game makes; teardown resets them, as the scene that made them is gone.
  static bool runInBackground;  // keep stepping while the window is in the background
  static int targetFrameRate;   // frames per second the window backend aims for; -1 its default

  // Asks the backend to end the program after the current frame. A scene load does not cancel it.
  static void Quit();
  static bool quitRequested();

  // Hands `url` to the backend's opener when UrlOpener::CheckOpenable allows it; otherwise, or
  // without an opener, logs and does nothing.
  static void OpenURL(std::string_view url);
  // The backend's opener; teardown keeps it.
  static void SetUrlOpener(UrlOpener* opener);
  static UrlOpener* urlOpener();
};
