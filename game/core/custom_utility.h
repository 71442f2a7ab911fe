// Component-wise vector products and conversions between 2D and 3D vectors.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class CustomUtility : public engine::Component {
 public:
  static engine::Vector3 MultiplyVectors(const engine::Vector3& a, const engine::Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  static engine::Vector2 MultiplyVectors(const engine::Vector2& a, const engine::Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  /// (x, y) becomes (x, y, 0).
  static engine::Vector3 ConvertVectorSpaces(const engine::Vector2& v) { return {v.x, v.y, 0}; }
  /// (x, y, z) becomes (x, y); z is dropped.
  static engine::Vector2 ConvertVectorSpaces(const engine::Vector3& v) { return {v.x, v.y}; }
};
