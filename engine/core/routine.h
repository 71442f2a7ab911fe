// Timed routines: C++20 coroutines started on a host component (Component::StartRoutine), resumed by
// the frame loop after each wait. A routine runs at once up to its first wait, lives no longer than
// its host, and ends at its current wait when stopped through its handle.
//
//   Routine FadeIn(float seconds) {            // a member function of a component
//     for (float t = 0; t < seconds; t += Time::deltaTime) { Apply(t / seconds); co_await NextFrame(); }
//     co_await Run(Flash());                   // a nested routine; continues when it has ended
//   }
//
// Never take reference parameters in a routine, and capture by value in lambdas that become routines:
// the coroutine frame outlives the caller's arguments.
//
// g++ 12 destroys a lambda temporary twice when it is written inside a co_await expression, so a
// lambda whose captures own something (a handle, a shared_ptr, a std::function) must be named first:
//   auto wait = WaitUntil([handle] { return !handle.IsRunning(); });  co_await wait;
// Lambdas that capture only `this` or references are safe inline. tests/lint checks the sources.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/coroutine_compat.h"
#include "engine/core/object.h"

namespace engine {

class RoutineScheduler;
struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;           // the started routine this frame runs for
    std::coroutine_handle<> continuation;  // the parent of a nested routine
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return handle_ && handle_.done(); }

  /// Awaiting a routine runs it nested: it starts at once and the awaiter continues when it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Runs another routine nested: `co_await Run(Other())`.
inline Routine&& Run(Routine&& routine) { return std::move(routine); }

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, NextPhysicsStep, ScaledSeconds, RealSeconds, Until, While };

/// The handle of a started routine; empty when nothing was started. Copies share the routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsEmpty() const { return !task_; }
  explicit operator bool() const { return !IsEmpty(); }
  /// True while the routine has neither ended nor been stopped (nor lost its host).
  bool IsRunning() const;
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.task_ == b.task_; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<RoutineTask> task) : task_(std::move(task)) {}
  std::shared_ptr<RoutineTask> task_;
};

/// The awaitable behind every wait.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Resumes on the next frame, after that frame's frame hooks.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes after the next physics step (after its trigger-contact hooks).
inline WaitAwaiter NextPhysicsStep() { return {WaitKind::NextPhysicsStep, 0, {}}; }
/// Resumes on the first frame at which `seconds` of scaled game time have passed (at least one frame).
inline WaitAwaiter WaitSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
/// As WaitSeconds, in real (unscaled) seconds.
inline WaitAwaiter WaitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resumes on the first frame (from the next one on) at which the condition holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }
/// Resumes on the first frame (from the next one on) at which the routine has ended; awaiting one
/// that has already ended still lasts that one frame.
WaitAwaiter WaitForRoutine(RoutineHandle routine);
/// Resumes on the first frame (from the next one on) at which the condition no longer holds.
inline WaitAwaiter WaitWhile(std::function<bool()> condition) { return {WaitKind::While, 0, std::move(condition)}; }

}  // namespace engine
