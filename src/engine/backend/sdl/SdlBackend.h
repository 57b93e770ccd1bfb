// The desktop window backend: an SDL window that draws the scene and the UI, with SDL input and
// audio, focus as the application's pause, and the desktop link opener.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct SdlSettings {
  std::string title = "Chipfall";
  // Window size in desktop units (pixels on a normal screen, more on a high-DPI one).
  int width = 540;
  int height = 960;
  // Shrinks a window that would not fit on the display, keeping its proportions.
  bool fitToDisplay = true;
  bool vsync = true;
  // Longest real frame the engine is told about; a stall (a dragged window, a breakpoint) counts
  // as this much, so the game does not leap ahead.
  float maxFrameTime = 0.1f;
  std::filesystem::path spriteFolder;  // <name>.svg for each sprite
  // Sprites rasterised at an earlier start are read back from here; empty keeps none.
  std::filesystem::path spriteCache;
  bool audio = true;
};

enum class SdlInitResult { Ok, NoDisplay, Failed };

struct SdlState;

// A hardware renderer, or SDL's software one when there is none. A frame is ProcessEvents, Frame
// (the engine's step, then the drawing), optionally Screenshot, then Present. All of the
// backend's state lives in one struct, SdlState.
class SdlBackend {
 public:
  SdlBackend();
  ~SdlBackend();  // shuts down if still running
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window and installs the backend (screen size, input settings, audio output, link
  // opener). NoDisplay when there is no display to open a window on; `error` says why.
  SdlInitResult Init(const SdlSettings& settings, std::string& error);
  // Reads the window's events into the next frame's input. False once the program should end
  // (the window was closed or the game asked to quit).
  bool ProcessEvents();
  // One frame: the engine's step with the real time since the last frame, then the scene and
  // the UI drawn into the back buffer. In the background the game stands still (unless it asked
  // to run in the background) and the last picture is kept.
  void Frame();
  // Writes what the last Frame drew as a PNG; call it before Present. False (logged) on failure.
  bool Screenshot(const std::filesystem::path& path);
  // Shows the frame, then waits out the rest of the frame's time when vsync does not.
  void Present();
  // Uninstalls what Init installed and closes the window.
  void Shutdown();
  // Queues the window's focus going or coming back, as the window system would; the next
  // ProcessEvents handles it. Tests drive focus loss with it.
  static void PostFocusChange(bool gained);

  bool running() const { return state_ != nullptr; }
  // Seconds since Init, on the real clock.
  double secondsRunning() const;

 private:
  std::unique_ptr<SdlState> state_;
};
