// MovingObject: the base of the runner's movement bodies. It holds the clamped 2D input (x sideways
// along world x, y forward along world z) and turns it into motion once per physics step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/physics/rigid_body.h"

class MovingObject : public engine::Component {
 public:
  /// The present input, already clamped.
  engine::Vector2 inputedVector{0, 0};
  /// Per-axis limit of the input: x within [-clampLimitMax.x, clampLimitMax.x], y likewise.
  engine::Vector2 clampLimitMax{0.14f, 0.14f};
  /// The body whose gravity TurnGravity switches.
  engine::Ref<engine::RigidBody> currentRigid;

  /// Takes x and y of the input (z is ignored), clamped.
  void SetInputVector(const engine::Vector3& _inputVector);
  /// Each axis clamped to its limit.
  engine::Vector2 ClampInputVector(const engine::Vector2& _toClamp) const;
  /// true hands the body to physics (gravity, not kinematic); false freezes it (kinematic, no gravity).
  void TurnGravity(bool _newState);
  /// One physics step of motion; the base does nothing.
  virtual void MovingHandler() {}

  template <class F>
  void DeclareFields(F& f) {
    f("inputedVector", inputedVector);
    f("clampLimitMax", clampLimitMax);
    f.Required("currentRigid", currentRigid);
  }

 protected:
  void OnPhysicsStep() override { MovingHandler(); }
  /// True when a ray from `origin` straight down, `length` long, hits a non-trigger collider on the
  /// default ray-cast layers.
  bool CastGroundRay(const engine::Vector3& origin, float length) const;

  engine::RequiredReferences required;
};
