// Bounds: an axis-aligned box by centre and half extents, for meshes, renderers and culling.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
  Vector3 center{0, 0, 0};
  /// Half the size on each axis.
  Vector3 extents{0, 0, 0};

  static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  /// Grows the box to take in a point.
  void Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
  void Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }
  bool Contains(const Vector3& p) const {
    const Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  /// The box around this one after a transform (world bounds of a local box).
  Bounds Transformed(const Matrix4& m) const {
    const Vector3 c = Vector3(m * Vector4(center, 1));
    const Vector3 e =
        glm::abs(Vector3(m[0])) * extents.x + glm::abs(Vector3(m[1])) * extents.y + glm::abs(Vector3(m[2])) * extents.z;
    return {c, e};
  }
};

}  // namespace engine
