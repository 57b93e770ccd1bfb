// The desktop's link opener: starts `xdg-open` with the link as its only argument, directly and
// never through a shell, so nothing in a link is ever run as a command.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/app/UrlOpener.h"

class DesktopUrlOpener : public UrlOpener {
 public:
  DesktopUrlOpener() = default;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;
  ~DesktopUrlOpener() override { Reap(false); }

  // Looked up on PATH. Tests put a harmless program here.
  std::string program = "xdg-open";

  // Checks the link again (a backend may call this directly), then starts the program without
  // waiting for it. A failed start is logged.
  void Open(const std::string& url) override;
  // Collects started programs that have exited; with `wait`, waits for all of them first.
  void Reap(bool wait);

 private:
  std::vector<pid_t> children_;
};
