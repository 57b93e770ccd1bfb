// The drawing surface as the backend reports it (size in pixels, dpi, full screen) and the
// keep-screen-on request the game makes.
#pragma once

enum class SleepTimeout { SystemSetting = -2, NeverSleep = -1 };

struct Screen {
  // Set by the backend (or a test) before a frame; a scene teardown keeps them.
  static int width;
  static int height;
  static float dpi;
  static bool fullScreen;  // the window backend honours a change at the next frame
  // Keep-screen-on request; the window backend honours NeverSleep. Teardown resets it, as the
  // scene that wanted the screen kept on is gone.
  static SleepTimeout sleepTimeout;

  // Wider than high; a square screen counts as portrait.
  static bool isLandscape() { return width > height; }
};
