#include "engine/app/Screen.h"

#include "engine/core/Scene.h"

// Defined here rather than inline so that any use of Screen links this file and its reset hook.
int Screen::width = 1080;
int Screen::height = 1920;
float Screen::dpi = 160;
bool Screen::fullScreen = false;
SleepTimeout Screen::sleepTimeout = SleepTimeout::SystemSetting;

namespace {
[[maybe_unused]] const bool resetRegistered =
    Scene::AddResetHook([] { Screen::sleepTimeout = SleepTimeout::SystemSetting; });
}  // namespace
