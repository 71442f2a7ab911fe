// The bits of a float as a whole number, for keys that must tell apart values an equality test
// would merge (0 and -0) or never match (NaN), and comparisons of values bit for bit. std::bit_cast
// does this, but the browser build's standard library lacks it.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

namespace engine {

inline uint32_t FloatBits(float value) {
  static_assert(sizeof(float) == sizeof(uint32_t));
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

/// True when `a` and `b` hold the very same bits: what a kept value is checked against, where an
/// equality test would take -0 for 0 and never match a NaN. Component by component in registers,
/// without branches: a memcmp became a library call, and read freshly stored floats back in wider
/// pieces than were stored, which stalled.
inline bool SameBits(float a, float b) { return FloatBits(a) == FloatBits(b); }
inline bool SameBits(const Vector3& a, const Vector3& b) {
  return ((FloatBits(a.x) ^ FloatBits(b.x)) | (FloatBits(a.y) ^ FloatBits(b.y)) | (FloatBits(a.z) ^ FloatBits(b.z))) ==
         0;
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
  return ((FloatBits(a.x) ^ FloatBits(b.x)) | (FloatBits(a.y) ^ FloatBits(b.y)) | (FloatBits(a.z) ^ FloatBits(b.z)) |
          (FloatBits(a.w) ^ FloatBits(b.w))) == 0;
}

}  // namespace engine
