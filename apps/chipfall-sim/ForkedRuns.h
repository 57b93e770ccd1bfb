// Runs many independent tasks in forked worker processes. The game keeps static state (singletons, the
// shared random generator), so runs cannot share a process's threads; each worker plays its tasks one after
// another and sends each result back as one line through a pipe.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Hands tasks 0..count-1 to `jobs` workers, the next one to whichever worker answers first. `run` is called
// in a worker and returns one line of text (no newline) for its task; `progress` is called in this process
// after every answer with the number done. Results come back by task index, so they do not depend on the
// number of workers as long as a task's result depends only on the task. False with `error` when a worker
// cannot be started or dies before answering.
bool RunForked(size_t count, int jobs, const std::function<std::string(size_t)>& run,
               const std::function<void(size_t)>& progress, std::vector<std::string>& results, std::string& error);
