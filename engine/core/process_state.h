// The engine's process-wide state (time, screen, input, the object table, and what the engine's
// modules keep for the whole process) put back as a fresh process has it, so that test runs one after
// another in one process do not see each other's leftovers. The executable never needs it.
#pragma once

namespace engine {

/// Resets time, application and screen settings, input, the object ids, and every module state
/// registered with ProcessStateReset. Between runs only: asserts while a runtime or an object lives.
void ResetProcessState();

/// Registers a reset of one piece of process-wide state for ResetProcessState(). Made once, beside the
/// state (a function-local static next to it, or at namespace scope in the file that defines it), so
/// that every program that links the state registers its reset.
class ProcessStateReset {
 public:
  explicit ProcessStateReset(void (*reset)());
};

}  // namespace engine
