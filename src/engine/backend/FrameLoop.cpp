// One engine frame in the order every backend shares.
#include "engine/backend/FrameLoop.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void FrameLoop::Step(const InputFrame& input, float realDelta) {
  static const InputFrame none;
  // The frame's input goes to its first step; the steps after it see none, as frames without input would.
  for (int step = 0; step == 0 || step < Time::stepsPerFrame; ++step) {
    Input::BeginFrame(step == 0 ? input : none);
    // Pointers meet the UI as it was last drawn, and click handlers run before the frame's Update.
    EventSystem::Process();
    Scene::Step(realDelta);
    Application::EndFrame();
  }
  AudioListener::Submit();
}
