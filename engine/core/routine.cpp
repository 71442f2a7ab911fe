#include "engine/core/routine.h"

#include <algorithm>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

// Control passes between nested routines through the task's handoff, which the scheduler resumes in
// a loop, rather than by symmetric transfer: that needs WebAssembly tail calls, which phone browsers
// still on an older Safari lack, and without them each transfer would deepen the stack.
void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& promise = h.promise();
  if (!promise.task) return;
  if (promise.continuation)
    promise.task->handoff = promise.continuation;  // a nested routine hands back to its parent
  else
    promise.task->finished = true;
}

void Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  child.promise().task = parent.promise().task;
  child.promise().continuation = parent;
  parent.promise().task->handoff = child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineTask* task = h.promise().task;
  ENGINE_ASSERT(task, "WaitAwaiter::await_suspend(): a routine must be started with StartRoutine() before it waits");
  RoutineScheduler& scheduler = *task->scheduler;
  // Resuming goes to this innermost frame, not to the root, whose parents are still suspended on
  // their children.
  task->leaf = h;
  task->wait = kind;
  task->waitFrame = scheduler.Frame();
  task->waitStep = scheduler.PhysicsSteps();
  // A wait of 2 seconds begun at scaled time 5 stores 7, and the first frame pass at 7 or later
  // resumes it.
  if (kind == WaitKind::ScaledSeconds) task->waitUntil = scheduler.ScaledTime() + seconds;
  if (kind == WaitKind::RealSeconds) task->waitUntil = scheduler.RealTime() + seconds;
  task->condition = std::move(condition);
}

WaitAwaiter WaitForRoutine(RoutineHandle routine) {
  return WaitWhile([routine] { return routine.IsRunning(); });
}

bool RoutineHandle::IsRunning() const { return task_ && !task_->finished && !task_->stopped; }

RoutineScheduler::~RoutineScheduler() {
  for (auto& task : tasks_) {
    task->stopped = true;
    task->root = Routine();
  }
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  if (!routine.IsValid()) return {};
  auto task = std::make_shared<RoutineTask>();
  task->scheduler = this;
  task->host = host.Id();
  task->root = std::move(routine);
  // Must be set before the first resume, since a wait reads the task from the promise.
  task->root.handle_.promise().task = task.get();
  task->leaf = task->root.handle_;
  tasks_.push_back(task);
  Resume(task);
  return RoutineHandle(task);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineTask>& task) {
  task->running = true;
  task->wait = WaitKind::None;
  ++depth_;
  task->leaf.resume();
  while (task->handoff) std::exchange(task->handoff, {}).resume();
  --depth_;
  task->running = false;
  // A routine stopped from inside its own run is freed once it has suspended.
  if (task->stopped || task->finished) {
    task->root = Routine();
    task->leaf = {};
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  RoutineTask* task = handle.task_.get();
  if (!task || task->finished || task->stopped) return;
  task->stopped = true;
  // A frame cannot be destroyed while it executes; Resume frees it after it suspends.
  if (!task->running) {
    task->root = Routine();
    task->leaf = {};
  }
}

void RoutineScheduler::StopAll(ObjectId host) {
  // Index loop: destroying a frame may run destructors that start routines. Only a task of the host
  // is held while it stops: every component of an object switched off asks, and most have none.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i]->host != host) continue;
    std::shared_ptr<RoutineTask> task = tasks_[i];
    Stop(RoutineHandle(task));
  }
}

void RoutineScheduler::ReleaseHost(ObjectId host) {
  StopAll(host);
  if (depth_ == 0) Collect();
}

void RoutineScheduler::ResumePhysicsStepWaits() {
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    const RoutineTask& waiting = *tasks_[i];
    if (waiting.stopped || waiting.finished || waiting.running) continue;
    if (waiting.wait != WaitKind::NextPhysicsStep || waiting.waitStep >= physicsSteps_) continue;
    // Held while it runs: what it starts may move the list.
    std::shared_ptr<RoutineTask> task = tasks_[i];
    Resume(task);
  }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::ResumeFrameWaits() {
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    {
      const RoutineTask& waiting = *tasks_[i];
      if (waiting.stopped || waiting.finished || waiting.running) continue;
      if (waiting.waitFrame >= frame_) continue;  // every wait lasts at least until the next frame
      if (waiting.wait == WaitKind::None || waiting.wait == WaitKind::NextPhysicsStep) continue;
      if (waiting.wait == WaitKind::ScaledSeconds && scaledTime_ < waiting.waitUntil) continue;
      if (waiting.wait == WaitKind::RealSeconds && realTime_ < waiting.waitUntil) continue;
    }
    // Held from here: a condition or the routine itself may start others, which moves the list.
    std::shared_ptr<RoutineTask> task = tasks_[i];
    bool ready = false;
    switch (task->wait) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::ScaledSeconds: ready = scaledTime_ >= task->waitUntil; break;
      case WaitKind::RealSeconds: ready = realTime_ >= task->waitUntil; break;
      case WaitKind::Until: ready = !task->condition || task->condition(); break;
      case WaitKind::While: ready = !task->condition || !task->condition(); break;
      case WaitKind::None:
      case WaitKind::NextPhysicsStep: break;
    }
    // The condition may have stopped this very routine.
    if (ready && !task->stopped) Resume(task);
  }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::Collect() {
  // Erasing shifts the indices the resume passes use, hence the callers' depth check.
  std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& task) {
    return (task->finished || task->stopped) && !task->running;
  });
}

int RoutineScheduler::RunningCount() const {
  return static_cast<int>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->finished && !task->stopped; }));
}

}  // namespace engine
