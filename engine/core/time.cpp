/*
 * Restores the static clock fields to their declared defaults, since they outlive any one Runtime.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
  deltaTime = 0;
  unscaledDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.0f / 3.0f;
  timeScale = 1;
  time = 0;
  unscaledTime = 0;
  realtimeSinceStartup = 0;
  frameCount = 0;
  inFixedTimeStep = false;
}

}  // namespace engine
