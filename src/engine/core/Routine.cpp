/*
 * Drives suspended coroutines from a single shared scheduler, with one record per started routine.
 * Start puts the root coroutine in a record and runs it to its first wait. An awaiter's
 * await_suspend notes in that record what to wait for; each Tick then asks Ready and lets Resume
 * continue the innermost frame. Nested routines share their root's record, so a chain takes one
 * list entry however deep it is. A finished record leaves a null in the active list and goes to a
 * spare list for reuse.
 */
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

// Keeps each component's count of routines, so stopping a component without any is free.
class RoutineOwnership {
 public:
  // A delta of -1 converts to the largest size_t, and unsigned wraparound turns the addition into
  // a decrement: 3 becomes 2.
  static void Add(Component* c, int delta) { c->routineCount_ += static_cast<size_t>(delta); }
  static bool HasAny(const Component* c) { return c->routineCount_ > 0; }
};

enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, While, Settled, Other };

struct RoutineState {
  Routine root;
  std::coroutine_handle<> leaf;  // the innermost suspended step of a nested chain
  Component* owner = nullptr;
  Handle id;
  WaitKind wait = WaitKind::None;
  uint64_t frame = 0;  // frame in which the wait began
  // Measured on Time::time for GameSeconds and on Time::unscaledTime for RealSeconds.
  double until = 0;
  std::function<bool()> condition;
  float held = 0;  // Settled: game seconds the condition has held on consecutive frames
  float delay = 0;
  Handle other;
  size_t activeIndex = 0;
  bool running = false;
  bool stopped = false;
};

namespace {
struct Scheduler {
  HandlePool ids;
  std::vector<RoutineState*> active;  // null where a routine ended during a pass
  // Owns the records at rest; those in `active` are raw pointers until Release hands them back.
  std::vector<std::unique_ptr<RoutineState>> spare;
  bool ticking = false;  // no compaction while Tick walks the list by index
};
Scheduler& S() {
  static Scheduler s;
  return s;
}

// When a routine calls StopAll during a pass this does nothing, and the Tick under way compacts at
// its end.
void Compact() {
  if (S().ticking) return;
  auto& active = S().active;
  size_t kept = 0;
  for (RoutineState* s : active) {
    if (!s) continue;
    s->activeIndex = kept;
    active[kept++] = s;
  }
  active.resize(kept);
}

RoutineState* StateOf(Handle h) { return static_cast<RoutineState*>(S().ids.Get(h)); }

void BeginWait(Routine::CoHandle h, WaitKind kind) {
  RoutineState* s = h.promise().state;
  s->leaf = h;
  s->wait = kind;
  s->frame = Time::frameCount;
}

// Frees the frame and the slot. Safe only when the routine is not executing.
void Release(RoutineState* s) {
  Scheduler& sc = S();
  // The id dies before the frame is destroyed, so destructors of the routine's locals already see
  // it as ended, and a Stop from them finds nothing.
  sc.ids.Remove(s->id);
  s->root = Routine();
  s->condition = nullptr;
  s->leaf = {};
  if (s->owner) RoutineOwnership::Add(s->owner, -1);
  s->owner = nullptr;
  sc.active[s->activeIndex] = nullptr;
  sc.spare.emplace_back(s);
}

void Resume(RoutineState* s) {
  s->wait = WaitKind::None;
  s->running = true;
  s->leaf.resume();
  s->running = false;
  if (s->stopped || s->root.done()) {
    s->stopped = true;
    Release(s);
  }
}

bool Ready(RoutineState& s) {
  // A wait begun in frame 10 is first examined in frame 11.
  if (Time::frameCount <= s.frame) return false;
  switch (s.wait) {
    case WaitKind::None:
    case WaitKind::Frame:
      return true;
    case WaitKind::GameSeconds:
      return Time::time + 1e-7 >= s.until;
    case WaitKind::RealSeconds:
      return Time::unscaledTime + 1e-7 >= s.until;
    case WaitKind::Until:
      return s.condition();
    case WaitKind::While:
      return !s.condition();
    case WaitKind::Settled:
      // Tested before the condition is asked again. With delay 0.5 and frames of 0.25, held is
      // 0.25 when the wait begins, then 0.5, then 0.75, and the routine resumes on the frame after
      // that.
      if (s.held > s.delay) return true;
      s.held = s.condition() ? s.held + Time::deltaTime : 0;
      return false;
    case WaitKind::Other:
      // Also true if that routine was stopped; a reused slot has a new generation and does not
      // prolong the wait.
      return StateOf(s.other) == nullptr;
  }
  return true;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    p.state->leaf = p.continuation;
    return p.continuation;
  }
  // The root has no continuation, so control returns to Resume, which sees it done and releases
  // it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
  RoutineState* s = parent.promise().state;
  // Set before the child runs, because its own waits find the record through its promise.
  child.promise().state = s;
  child.promise().continuation = parent;
  s->leaf = child;
  return child;
}

bool RoutineHandle::IsRunning() const { return StateOf(h_) != nullptr; }

void RoutineHandle::await_suspend(Routine::CoHandle h) const noexcept {
  BeginWait(h, WaitKind::Other);
  h.promise().state->other = h_;
}

void NextFrame::await_suspend(Routine::CoHandle h) const noexcept { BeginWait(h, WaitKind::Frame); }

void WaitForSeconds::await_suspend(Routine::CoHandle h) const noexcept {
  BeginWait(h, WaitKind::GameSeconds);
  h.promise().state->until = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::CoHandle h) const noexcept {
  BeginWait(h, WaitKind::RealSeconds);
  h.promise().state->until = Time::unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::CoHandle h) noexcept {
  BeginWait(h, WaitKind::Until);
  h.promise().state->condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::CoHandle h) noexcept {
  BeginWait(h, WaitKind::While);
  h.promise().state->condition = std::move(condition);
}

void WaitFor::await_suspend(Routine::CoHandle h) noexcept {
  BeginWait(h, WaitKind::Settled);
  RoutineState* s = h.promise().state;
  // Asked here, before the move below takes the condition away; the current frame already counts.
  s->held = condition() ? Time::deltaTime : 0;
  s->delay = delay;
  s->condition = std::move(condition);
}

RoutineHandle Routines::Start(Routine routine, Component* owner) {
  if (!routine.valid() || routine.done()) return {};
  Scheduler& sc = S();
  RoutineState* s;
  if (!sc.spare.empty()) {
    s = sc.spare.back().release();
    sc.spare.pop_back();
  } else {
    s = new RoutineState();
  }
  s->stopped = false;
  s->wait = WaitKind::None;
  s->owner = owner;
  s->root = std::move(routine);
  s->root.handle().promise().state = s;
  s->leaf = s->root.handle();
  s->id = sc.ids.Add(s);
  s->activeIndex = sc.active.size();
  sc.active.push_back(s);
  if (owner) RoutineOwnership::Add(owner, 1);
  // Copied first, as Resume may release the record; the returned handle then reads as not running.
  Handle id = s->id;
  Resume(s);
  return RoutineHandle(id);
}

void Routines::Stop(RoutineHandle handle) {
  RoutineState* s = StateOf(handle.id());
  if (!s || s->stopped) return;
  s->stopped = true;
  // A routine that stops itself ends at its next wait, when Resume returns.
  if (!s->running) Release(s);
}

void Routines::StopAllOf(const Component* owner) {
  if (!owner || !RoutineOwnership::HasAny(owner)) return;
  Scheduler& sc = S();
  // Walks by index and rereads the size, since destroying a frame can run code that starts
  // routines and grows the list.
  for (size_t i = 0; i < sc.active.size(); ++i) {
    RoutineState* s = sc.active[i];
    if (s && s->owner == owner) Stop(RoutineHandle(s->id));
  }
}

void Routines::Tick() {
  Scheduler& sc = S();
  size_t n = sc.active.size();
  sc.ticking = true;
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = sc.active[i];
    if (s && !s->stopped && Ready(*s)) Resume(s);
  }
  sc.ticking = false;
  Compact();
}

void Routines::StopAll() {
  Scheduler& sc = S();
  for (size_t i = 0; i < sc.active.size(); ++i) {
    RoutineState* s = sc.active[i];
    // A routine that is executing is only marked here, and Resume releases it later.
    if (s) Stop(RoutineHandle(s->id));
  }
  Compact();
}

size_t Routines::RunningCount() {
  size_t n = 0;
  for (RoutineState* s : S().active)
    if (s && !s->stopped) ++n;
  return n;
}
