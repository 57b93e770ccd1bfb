// The size of the drawing surface in pixels, set by the backend (or a test) before a frame.
#pragma once

enum class SleepTimeout { SystemSetting = -2, NeverSleep = -1 };

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline float dpi = 160;
  // Keep-screen-on request; the window backend honours NeverSleep.
  static inline SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};
