// The backend without a window: fixed-length frames of scripted input, a recording audio output
// and a recording link opener. Same settings, seed and script give the same frames.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/app/Application.h"
#include "engine/backend/headless/HeadlessAudioOutput.h"
#include "engine/backend/headless/HeadlessUrlOpener.h"
#include "engine/input/InputFrame.h"
#include "engine/input/ScriptedInput.h"

struct HeadlessSettings {
  float frameTime = 1.f / 60;  // real seconds per frame; not above 0 falls back to 1/60
  int width = 1080;
  int height = 1920;
  float dpi = 160;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool touchSupported = false;
  std::optional<uint32_t> seed;  // seeds the shared generator when given
};

class HeadlessBackend {
 public:
  // Installs itself: screen size, platform, touch support, the seed, its audio output and its
  // link opener. One backend at a time; the last one made is the one installed.
  explicit HeadlessBackend(const HeadlessSettings& settings = {});
  // Uninstalls its output and opener, if they are still the installed ones.
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  ScriptedInput input;
  HeadlessAudioOutput audio;
  HeadlessUrlOpener links;

  float frameTime() const { return frameTime_; }

  // One frame: the script's next InputFrame into Input, the UI's event pass, Scene::Step of one
  // fixed frame, a scene load asked for during it, then the frame's voices to the audio output.
  void Step();
  void StepFrames(int frames);
  // Real seconds, stepped as whole frames: ceil(seconds / frameTime) of them (a hair of float
  // error does not add a frame). Game time follows Time::timeScale as in any frame.
  void StepSeconds(float seconds);
  // Steps until `done` holds after a frame, for at most StepSeconds(maxSeconds) worth of frames.
  // True when it held; when it already holds, no frame is stepped. False on timeout.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds);

  // Frames StepSeconds(seconds) would step.
  int FramesIn(float seconds) const;

 private:
  float frameTime_;
  InputFrame frame_;  // reused, so steady frames allocate nothing here
};
