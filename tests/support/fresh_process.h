// Process-wide state put back to a fresh start around each test.
#pragma once

#include "engine/core/process_state.h"

namespace testing_support {

/// Resets the process-wide state when made and again when gone (`reset`: the engine's by default, the
/// game's in game tests). As a fixture's base it runs before the fixture's runtime exists and after it
/// is gone, so a test neither sees nor leaves another test's leftovers.
class FreshProcessState {
 protected:
  explicit FreshProcessState(void (*reset)() = engine::ResetProcessState) : reset_(reset) { reset_(); }
  ~FreshProcessState() { reset_(); }
  FreshProcessState(const FreshProcessState&) = delete;
  FreshProcessState& operator=(const FreshProcessState&) = delete;

 private:
  void (*reset_)();
};

}  // namespace testing_support
