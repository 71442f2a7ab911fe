// Ray: a half-line from an origin along a unit direction (camera picking, screen-to-world).
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vector3 origin{0, 0, 0};
  /// Unit length.
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
