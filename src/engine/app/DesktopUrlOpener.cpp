#include "engine/app/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

void DesktopUrlOpener::Open(const std::string& url) {
  if (!CheckOpenable(url)) return;
  Reap(false);
  // posix_spawnp takes a non-const argv for historical reasons; it does not write to it.
  std::string name = program, link = url;
  char* argv[] = {name.data(), link.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Write("OpenURL could not start " + program + ": " + std::strerror(err));
    return;
  }
  children_.push_back(pid);
}

void DesktopUrlOpener::Reap(bool wait) {
  auto done = [wait](pid_t pid) {
    int status = 0;
    pid_t r;
    do {
      r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    return r != 0;  // exited, or not ours to wait for any more
  };
  children_.erase(std::remove_if(children_.begin(), children_.end(), done), children_.end());
}
