// Routines: C++20 coroutines driven by the frame loop. Starting one runs it at once to its first
// wait; afterwards the scheduler resumes it once per frame when its wait is over.
#pragma once

#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Handle.h"

class Component;
struct RoutineState;

// A move-only task that owns its coroutine frame. Awaiting a Routine runs it as a nested step
// of the awaiting routine and continues when it ends.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Frames of the routines every piece runs come and go by the hundred in a cascade.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Free(p, bytes); }
    void unhandled_exception() { std::terminate(); }
  };
  using CoHandle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(CoHandle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  CoHandle handle() const { return h_; }

  struct NestedAwaiter {
    CoHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() const& noexcept { return {h_}; }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  CoHandle h_;
};

// A weak name for a started routine; reads as not running once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Handle h) : h_(h) {}
  bool IsRunning() const;
  Handle id() const { return h_; }
  explicit operator bool() const { return IsRunning(); }

  // Waits until that routine has ended.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Waits, in the order the scheduler checks them. All resume on a later frame, never the same one.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitForSeconds {  // game (scaled) time
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {  // real time, runs while the game clock stands still
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};
struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};

// Ends once `condition` has held on consecutive frames for more than `delay` game seconds;
// a false frame starts the count again, and it never ends while the game clock stands still. The condition
// is asked first when the wait begins, then once a frame. A wait of the scheduler, not a routine of its own,
// so waiting allocates nothing.
struct WaitFor {
  WaitFor(std::function<bool()> condition, float delay) : condition(std::move(condition)), delay(delay) {}
  std::function<bool()> condition;
  float delay;
  bool await_ready() const noexcept { return 0 > delay; }
  void await_suspend(Routine::CoHandle h) noexcept;
  void await_resume() const noexcept {}
};

class Routines {
 public:
  // Starts a routine owned by `owner` (may be null for free-standing ones in tools and tests).
  static RoutineHandle Start(Routine routine, Component* owner = nullptr);
  static void Stop(RoutineHandle handle);
  static void StopAllOf(const Component* owner);
  // Resumes every routine whose wait is over. Routines started during the pass wait a frame.
  static void Tick();
  static void StopAll();
  static size_t RunningCount();
};
