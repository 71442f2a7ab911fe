#include "engine/device/gyroscope.h"

namespace engine {

Gyroscope& Gyroscope::Main() {
  static Gyroscope gyroscope;
  return gyroscope;
}

}  // namespace engine
