// The bits of a float as a whole number, for keys that must tell apart values an equality test
// would merge (0 and -0) or never match (NaN). std::bit_cast does this, but the browser build's
// standard library lacks it.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

inline uint32_t FloatBits(float value) {
  static_assert(sizeof(float) == sizeof(uint32_t));
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace engine
