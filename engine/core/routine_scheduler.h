// RoutineScheduler: the runtime's list of started routines and their waits. Game code uses
// Component::StartRoutine and the waits of routine.h; this is the engine side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Component;

/// One started routine: its root frame, the innermost frame that is suspended, and what it waits for.
struct RoutineTask {
  RoutineScheduler* scheduler = nullptr;
  ObjectId host;
  Routine root;
  std::coroutine_handle<> leaf;
  std::coroutine_handle<> handoff;  // a nested routine that starts or a parent whose child ended
  WaitKind wait = WaitKind::None;
  uint64_t waitFrame = 0;  // frame at which the wait began
  uint64_t waitStep = 0;   // physics step count at which the wait began
  double waitUntil = 0;    // scaled or real time to resume at
  std::function<bool()> condition;
  bool finished = false;
  bool stopped = false;
  bool running = false;  // inside resume(): must not be destroyed now
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Starts a routine on a host and runs it up to its first wait.
  RoutineHandle Start(Component& host, Routine routine);
  void Stop(const RoutineHandle& handle);
  /// Stops every routine of a host (StopAllRoutines, deactivation, destruction).
  void StopAll(ObjectId host);
  /// Frees the frames of routines whose host is removed now (end of frame).
  void ReleaseHost(ObjectId host);

  /// After each physics step.
  void ResumePhysicsStepWaits();
  /// Frame step 6.
  void ResumeFrameWaits();

  uint64_t Frame() const { return frame_; }
  uint64_t PhysicsSteps() const { return physicsSteps_; }
  void SetClock(uint64_t frame, double scaledTime, double realTime) {
    frame_ = frame;
    scaledTime_ = scaledTime;
    realTime_ = realTime;
  }
  void CountPhysicsStep() { ++physicsSteps_; }
  double ScaledTime() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  /// Routines not yet ended or stopped (diagnostics, tests, benchmarks).
  int RunningCount() const;

 private:
  void Resume(const std::shared_ptr<RoutineTask>& task);
  void Collect();

  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  uint64_t frame_ = 0;
  uint64_t physicsSteps_ = 0;
  double scaledTime_ = 0;
  double realTime_ = 0;
  int depth_ = 0;  // nesting of resumes; collection waits for the outermost
};

}  // namespace engine
