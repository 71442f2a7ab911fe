/*
 * Numbers render assets from one static counter, starting at 1.
 */
#include "engine/render/serial.h"

namespace engine {

uint64_t NextAssetSerial() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace engine
