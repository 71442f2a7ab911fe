// SphereCollider: a ball of `radius` around `center`; the object's largest scale axis scales it.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  /// Radius in the object's space; a negative radius is a programmer's mistake.
  void SetRadius(float radius);

  ColliderShape Shape() const override;

  template <class F>
  void DeclareFields(F& f) {
    Collider::DeclareFields(f);
    f("radius", radius_).NonNegative();
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
