// Social: the desktop and headless backend.
#include "engine/device/social.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace engine {

void Social::Init(std::function<void()> onComplete) {
  if (!initialized_) {
    // Set before onComplete runs, so a callback that calls ActivateApp already counts as
    // initialised.
    initialized_ = true;
    Log::Debug("Social: initialised");
  }
  if (onComplete) onComplete();
}

void Social::ActivateApp() {
  // Counted before the check, so early calls count too: one call before Init and one after it log
  // "(2)" for the second.
  ++activateAppCount_;
  if (!initialized_) {
    Log::Warning("Social::ActivateApp(): called before Init()");
  } else {
    Log::Debug("Social: app activated (" + std::to_string(activateAppCount_) + ")");
  }
}

Social& Social::Main() {
  static Social social;
  static const ProcessStateReset reset([] { social = Social(); });
  return social;
}

}  // namespace engine
