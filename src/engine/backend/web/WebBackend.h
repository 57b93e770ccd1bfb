// The browser backend: a WebGL canvas that draws the scene and the UI with the shared drawers,
// pointer and touch input, WebAudio, page hide as the application's pause, links in new tabs and
// the profile in the browser's storage. The page calls in through the functions in WebBackend.cpp.
#pragma once

#include <string>

struct WebSettings {
  // Longest real frame the engine is told about; a stall (a busy tab) counts as this much.
  float maxFrameTime = 0.1f;
};

class WebBackend {
 public:
  // Makes the WebGL context and installs the backend (screen size, input, audio, links). False
  // with a reason when the browser cannot draw.
  static bool Init(const WebSettings& settings, std::string& error);
  // Hands the frame loop to the browser's animation frames; returns at once.
  static void Run();
  // True when the page could open the browser's storage for the profile.
  static bool storageAvailable();
  // The folder the profile is kept in (kept across reloads when storage is available).
  static const char* profileFolder() { return "/profile"; }
};
