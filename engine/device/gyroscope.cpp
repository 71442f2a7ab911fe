/*
 * Keeps one shared gyroscope and registers a reset that assigns a fresh one.
 */
#include "engine/device/gyroscope.h"

#include "engine/core/process_state.h"

namespace engine {

Gyroscope& Gyroscope::Main() {
  static Gyroscope gyroscope;
  static const ProcessStateReset reset([] { gyroscope = Gyroscope(); });
  return gyroscope;
}

}  // namespace engine
