// Voices for the page's audio node.
#include "engine/backend/web/WebAudioOutput.h"

#include <algorithm>

#include "engine/backend/web/WebImports.h"

// Passes each frame's voices on by running the handover's three steps back to back, then fills the
// page's stereo buffers from them, or with silence while paused.
void WebAudioOutput::Submit(const std::vector<AudioVoice>& voices) {
  voices_.Prepare(voices);
  voices_.Swap();
  voices_.Release();
}

void WebAudioOutput::Mix(float* out, int frames, int sampleRate) {
  if (paused_) {
    std::fill(out, out + 2 * frames, 0.f);
    return;
  }
  voices_.Mix(out, 2 * frames, 2, sampleRate);
}

void WebAudioOutput::SetPaused(bool paused) {
  paused_ = paused;
  chipfall_web_audio_pause(paused ? 1 : 0);
}
