// The platform log: one plain line per message. Tests capture it instead of reading stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Log {
 public:
  static void Write(std::string_view line);

  // While capturing, lines are kept (and still echoed when echo is on).
  static void StartCapture();
  static void StopCapture();
  // Returns the lines kept since the last call and forgets them.
  static std::vector<std::string> TakeCaptured();

  static inline bool echo = true;  // write lines to stderr
};
