// CoroutineItem: the handle of one timed routine together with its host and the routine to run, so
// that it can be started, stopped and started again as a copy.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class CoroutineItem {
 public:
  /// Makes a fresh routine each time the item starts (a coroutine runs only once).
  using RoutineFactory = std::function<engine::Routine()>;

  /// Stores host and routine; with start, starts at once (the routine runs up to its first wait).
  CoroutineItem(engine::Component* host, RoutineFactory routine, bool start);
  /// Copies host and routine from the other item, not its handle; does not start.
  CoroutineItem(const CoroutineItem& other);
  CoroutineItem(CoroutineItem&&) noexcept = default;
  CoroutineItem& operator=(CoroutineItem&&) noexcept = default;
  CoroutineItem& operator=(const CoroutineItem&) = delete;
  virtual ~CoroutineItem() = default;

  /// Starts the routine on the host and keeps its handle (nothing happens without a live host).
  virtual void Start();
  /// Asks the host to stop the routine; the handle stays. Ended or never-started routines: no effect.
  void Stop();
  /// The handle, empty before Start().
  const engine::RoutineHandle& Coroutine() const { return coroutine; }

 protected:
  engine::Ref<engine::Component> host;
  engine::RoutineHandle coroutine;
  RoutineFactory routine;
};
