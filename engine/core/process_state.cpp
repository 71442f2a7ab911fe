/*
 * Keeps a list of callbacks that ProcessStateReset constructors add to, and runs them before the
 * engine's own settings go back to fixed starting values. The runtime and the scene objects must
 * be gone first, which the two assertions check.
 */
#include "engine/core/process_state.h"

#include <vector>

#include "engine/core/assert.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// The list is a function-local static, built on first use, so a ProcessStateReset at namespace
// scope in another file can register whatever the order of static initialisation.
std::vector<void (*)()>& ModuleResets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

ProcessStateReset::ProcessStateReset(void (*reset)()) { ModuleResets().push_back(reset); }

void ResetProcessState() {
  ENGINE_ASSERT(Runtime::Current() == nullptr, "ResetProcessState(): a runtime is still alive; reset between runs");
  ENGINE_ASSERT(Object::LiveCount() == 0, "ResetProcessState(): scene objects are still alive; reset between runs");
  // By index: a reset may be the first use of another module's state, which then registers its own.
  for (size_t i = 0; i < ModuleResets().size(); ++i) ModuleResets()[i]();
  Time::Reset();
  Application::targetFrameRate = -1;
  Application::isEditor = false;
  Application::isMobilePlatform = false;
  Screen::width = 1080;
  Screen::height = 1920;
  Screen::dpi = 0;
  Input::Reset();
  Input::SetEventSource({});
  Input::touchSupported = false;
  Log::SetEcho(true);
  Random::InitState(0);
  Object::RestartNumbering();
}

}  // namespace engine
