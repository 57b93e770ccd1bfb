/*
 * Runs numbered tasks in forked worker processes and collects one line of text for each. Every
 * worker has two pipes: task indexes go down as raw 64-bit integers, and answers come back as
 * lines. The parent polls the answer pipes and hands a worker its next task only once the last is
 * answered, so long and short tasks spread evenly. Closing a task pipe is the signal to exit, and
 * each started worker is waited for before the call returns.
 */
#include "ForkedRuns.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct Worker {
  pid_t pid = -1;
  int tasks = -1;    // we write task indexes here
  int answers = -1;  // and read result lines here
  // Bytes of an answer whose newline has not arrived yet.
  std::string pending;
  long current = -1;  // the task it is playing, -1 when idle
};

// A pipe may take only part of the data, so this repeats until all is written, and retries when a
// signal interrupts.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Also false at end of input, which is how WorkerLoop learns that no tasks remain.
bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void WorkerLoop(int tasks, int answers, const std::function<std::string(size_t)>& run) {
  uint64_t index = 0;
  while (ReadAll(tasks, &index, sizeof index)) {
    // The newline marks the end of the answer, so the text `run` returns must not contain one.
    std::string line = run(static_cast<size_t>(index)) + "\n";
    if (!WriteAll(answers, line.data(), line.size())) break;
  }
  // No exit handlers or stream flushes: those belong to the parent, whose buffers this copy shares.
  _exit(0);
}

// Resetting to -1 makes a second call harmless, which the cleanup at the end of RunForked relies
// on.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}
}  // namespace

// Fills `results` by task index, not by order of completion. On false, `error` tells why and some
// results may be empty.
bool RunForked(size_t count, int jobs, const std::function<std::string(size_t)>& run,
               const std::function<void(size_t)>& progress, std::vector<std::string>& results, std::string& error) {
  results.assign(count, std::string());
  if (count == 0) return true;
  if (jobs < 1) jobs = 1;
  if (static_cast<size_t>(jobs) > count) jobs = static_cast<int>(count);
  std::fflush(nullptr);  // a child must not write out the parent's buffered output again
  std::vector<Worker> workers(static_cast<size_t>(jobs));
  bool ok = true;
  for (Worker& w : workers) {
    int down[2], up[2];
    if (pipe(down) != 0) {
      error = std::string("cannot open a pipe: ") + std::strerror(errno);
      ok = false;
      break;
    }
    if (pipe(up) != 0) {
      close(down[0]);
      close(down[1]);
      error = std::string("cannot open a pipe: ") + std::strerror(errno);
      ok = false;
      break;
    }
    pid_t pid = fork();
    if (pid == 0) {
      // Only its own ends: an inherited end of another worker's pipe would keep that pipe open.
      for (Worker& other : workers) {
        // Workers after this one have not been started, so they have no pipes yet.
        if (&other == &w) break;
        CloseFd(other.tasks);
        CloseFd(other.answers);
      }
      close(down[1]);
      close(up[0]);
      WorkerLoop(down[0], up[1], run);
    }
    // The parent drops the child's ends; while it held the answer pipe's write end, it would never
    // see end of file when the worker exits.
    close(down[0]);
    close(up[1]);
    if (pid < 0) {
      close(down[1]);
      close(up[0]);
      error = std::string("cannot start a worker: ") + std::strerror(errno);
      ok = false;
      break;
    }
    w.pid = pid;
    w.tasks = down[1];
    w.answers = up[0];
  }

  size_t next = 0, done = 0;
  auto dispatch = [&](Worker& w) {
    if (next >= count) {
      CloseFd(w.tasks);  // end of input: the worker exits
      return;
    }
    uint64_t index = next;
    w.current = static_cast<long>(next++);
    if (!WriteAll(w.tasks, &index, sizeof index)) CloseFd(w.tasks);
  };
  if (ok)
    for (Worker& w : workers) dispatch(w);

  while (ok && done < count) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : workers)
      if (w.answers >= 0) {
        fds.push_back({w.answers, POLLIN, 0});
        owners.push_back(&w);
      }
    if (fds.empty()) break;
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot wait for the workers: ") + std::strerror(errno);
      ok = false;
      break;
    }
    for (size_t i = 0; i < fds.size() && ok; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[i];
      char buffer[4096];
      ssize_t n = read(w.answers, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // End of file is normal for an idle worker whose task pipe was closed, but an error while a
      // task is still out.
      if (n <= 0) {
        if (w.current >= 0) {
          error = "a worker ended while playing task " + std::to_string(w.current);
          ok = false;
        }
        CloseFd(w.answers);
        continue;
      }
      w.pending.append(buffer, static_cast<size_t>(n));
      // One read may bring only part of an answer; the rest waits in `pending` for the next.
      for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
        if (w.current < 0) {
          error = "a worker answered a task it was not given";
          ok = false;
          break;
        }
        results[static_cast<size_t>(w.current)] = w.pending.substr(0, end);
        w.pending.erase(0, end + 1);
        w.current = -1;
        progress(++done);
        dispatch(w);
      }
    }
  }
  if (ok && done < count) {
    error = "the workers stopped after " + std::to_string(done) + " of " + std::to_string(count) + " task(s)";
    ok = false;
  }
  // Closed before the wait below, as an idle worker blocks on its task pipe until it sees the end
  // of input.
  for (Worker& w : workers) {
    CloseFd(w.tasks);
    CloseFd(w.answers);
  }
  for (Worker& w : workers)
    if (w.pid > 0) {
      // After a failure a worker may be deep in a long task, so it is told to stop rather than
      // waited out.
      if (!ok) kill(w.pid, SIGTERM);
      int status = 0;
      while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  return ok;
}
