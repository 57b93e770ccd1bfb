/*
 * Sends each log line to stderr, to a list in memory or to both, as two independent switches
 * decide; lines already captured outlast StopCapture until taken.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace {
bool capturing = false;
std::vector<std::string>& Captured() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void Log::Write(std::string_view line) {
  if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (capturing) Captured().emplace_back(line);
}

void Log::StartCapture() { capturing = true; }
void Log::StopCapture() { capturing = false; }

std::vector<std::string> Log::TakeCaptured() {
  std::vector<std::string> out;
  out.swap(Captured());
  return out;
}
