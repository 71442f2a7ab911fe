// BoxCollider: a box of `size` (full edge lengths) around `center`, scaled with its object.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 Size() const { return size_; }
  /// Full edge lengths in the object's space; negative lengths are a programmer's mistake.
  void SetSize(const Vector3& size);

  ColliderShape Shape() const override;

  template <class F>
  void DeclareFields(F& f) {
    Collider::DeclareFields(f);
    f("size", size_).NonNegative();
  }

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
