// Keeps the log's lines for a test instead of printing them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
 public:
  LogCapture() {
    echo_ = Log::echo;
    Log::echo = false;
    Log::StartCapture();
    Log::TakeCaptured();
  }
  ~LogCapture() {
    Log::StopCapture();
    Log::TakeCaptured();
    Log::echo = echo_;
  }
  std::vector<std::string> Take() { return Log::TakeCaptured(); }

 private:
  bool echo_ = true;
};

// For EXPECT_PRED2(Contains, text, part): the failure shows both.
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
