// CapsuleCollider: a capsule along one local axis (`direction` 0 = x, 1 = y, 2 = z) of total length
// `height` (caps included) and `radius`, around `center`. The axis scale stretches the length, the
// larger of the other two the radius.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  /// A negative radius is a programmer's mistake.
  void SetRadius(float radius);
  float Height() const { return height_; }
  /// Total length; below twice the radius the capsule is a sphere. Negative is a programmer's mistake.
  void SetHeight(float height);
  int Direction() const { return direction_; }
  /// 0, 1 or 2; another value is a programmer's mistake.
  void SetDirection(int direction);

  ColliderShape Shape() const override;

  template <class F>
  void DeclareFields(F& f) {
    Collider::DeclareFields(f);
    f("radius", radius_).NonNegative();
    f("height", height_).NonNegative();
    f("direction", direction_).Range(0, 2);
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
