/*
 * Drives the shared FrameLoop without a window, feeding it scripted input and a fixed frame
 * length. The constructor writes the settings into the engine's global state. All stepping goes
 * through Step, and StepSeconds and StepUntil both take their frame count from FramesIn.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/audio/AudioListener.h"
#include "engine/backend/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

HeadlessBackend::HeadlessBackend(const HeadlessSettings& settings)
    : frameTime_(settings.frameTime > 0 && std::isfinite(settings.frameTime) ? settings.frameTime : 1.f / 60) {
  Screen::width = settings.width;
  Screen::height = settings.height;
  Screen::dpi = settings.dpi;
  Application::platform = settings.platform;
  Input::touchSupported = settings.touchSupported;
  if (settings.seed) Random::InitState(*settings.seed);
  // The engine now points at members of this object, so the destructor has to take these pointers
  // back.
  AudioListener::SetOutput(&audio);
  Application::SetUrlOpener(&links);
}

HeadlessBackend::~HeadlessBackend() {
  if (AudioListener::output() == &audio) AudioListener::SetOutput(nullptr);
  if (Application::urlOpener() == &links) Application::SetUrlOpener(nullptr);
}

void HeadlessBackend::Step() {
  input.NextFrame(frame_);
  FrameLoop::Step(frame_, frameTime_);
}

void HeadlessBackend::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

int HeadlessBackend::FramesIn(float seconds) const {
  // Written as a negation so that NaN also gives 0 frames.
  if (!(seconds > 0)) return 0;
  double frames = static_cast<double>(seconds) / frameTime_;
  // A quotient of 30.00001 stays 30 frames, while 30.5 becomes 31.
  return static_cast<int>(std::ceil(frames - 1e-4));
}

void HeadlessBackend::StepSeconds(float seconds) { StepFrames(FramesIn(seconds)); }

bool HeadlessBackend::StepUntil(const std::function<bool()>& done, float maxSeconds) {
  if (done()) return true;
  for (int i = 0, n = FramesIn(maxSeconds); i < n; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}
