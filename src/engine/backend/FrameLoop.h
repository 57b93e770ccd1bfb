// The order of one engine frame, the same for every backend: input, the UI's event pass, the
// scene's step, a scene load asked for during it (all of it Time::stepsPerFrame times), then the frame's
// sounds to the audio output.
#pragma once

#include "engine/input/InputFrame.h"

class FrameLoop {
 public:
  // One frame of `realDelta` real seconds with the input the backend gathered for it.
  static void Step(const InputFrame& input, float realDelta);
};
