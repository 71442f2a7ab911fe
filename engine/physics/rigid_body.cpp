/*
 * Holds a body's settings and passes changes on to the physics world while the body is in it. A
 * set proxy_ marks that time: velocities are then read from and written to Bullet's body, and
 * otherwise kept in this component's own fields. Enabling joins the world; disabling, destruction
 * and the destructor all leave it through Leave. Position and rotation go through the transform
 * alone, which the world takes in at its next sync.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/assert.h"
#include "engine/core/field_rules.h"
#include "engine/core/scene_object.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/physics_world.h"

namespace engine {
using field_rules::IsFinite;
using field_rules::IsNonNegative;

RigidBody::~RigidBody() { Leave(); }

void RigidBody::OnEnable() { PhysicsWorld::Of(Owner().GetRuntime()).impl_->AddBody(*this); }

void RigidBody::OnDisable() { Leave(); }

void RigidBody::OnDestroy() { Leave(); }

// Several paths end here for the same body, so a null proxy_ makes a repeated call do nothing.
// Find is used instead of Of so that leaving cannot create a world.
void RigidBody::Leave() {
  if (!proxy_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find(Owner().GetRuntime())) world->impl_->RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
  ENGINE_ASSERT(field_rules::IsPositive(mass), "RigidBody::SetMass(): the mass must be a positive finite number");
  // An unchanged mass returns early, which spares the body a needless trip out of the world and
  // back.
  if (mass_ == mass) return;
  mass_ = mass;
  // The false argument asks for the velocity to be kept.
  if (proxy_) PhysicsWorld::Find(Owner().GetRuntime())->impl_->BodyModeChanged(*this, false);
}

void RigidBody::SetIsKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (proxy_) {
    PhysicsWorld::Find(Owner().GetRuntime())->impl_->BodyModeChanged(*this, true);
  } else {
    // Outside a world there is no Bullet body to stop, so the saved velocities are cleared and the
    // body does not bring old motion with it when it joins.
    velocity_ = angularVelocity_ = Vector3(0);
  }
}

void RigidBody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (proxy_) PhysicsWorld::Find(Owner().GetRuntime())->impl_->BodyModeChanged(*this, false);
}

void RigidBody::SetDrag(float drag) {
  ENGINE_ASSERT(IsNonNegative(drag), "RigidBody::SetDrag(): the drag must be finite and not negative");
  // Just the field changes; unlike a new mass, this does not take the body out of the world and
  // back.
  drag_ = drag;
}

void RigidBody::SetAngularDrag(float angularDrag) {
  ENGINE_ASSERT(IsNonNegative(angularDrag), "RigidBody::SetAngularDrag(): the drag must be finite and not negative");
  angularDrag_ = angularDrag;
}

void RigidBody::SetConstraints(int constraints) {
  ENGINE_ASSERT(field_rules::HasOnlyFlags<int>(constraints, kFreezeAll),
                "RigidBody::SetConstraints(): unknown constraint bits");
  constraints_ = constraints;
  if (proxy_) PhysicsWorld::Find(Owner().GetRuntime())->impl_->ConstraintsChanged(*this);
}

void RigidBody::SetFreezeRotation(bool freeze) {
  // Position bits survive both ways: kFreezePositionY (4) with rotation frozen (112) gives 116,
  // and unfreezing gives 4 again. Unfreezing also clears rotation axes that were frozen one by
  // one.
  SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

Vector3 RigidBody::Velocity() const {
  if (!proxy_) return velocity_;
  return detail::FromBt(proxy_->rigid->getLinearVelocity());
}

void RigidBody::SetVelocity(const Vector3& velocity) {
  ENGINE_ASSERT(IsFinite(velocity), "RigidBody::SetVelocity(): the velocity is not finite");
  // This check comes before the kinematic one, so a kinematic body outside a world still stores
  // the value.
  if (!proxy_) {
    velocity_ = velocity;
    return;
  }
  if (isKinematic_) return;
  btRigidBody& rigid = *proxy_->rigid;
  // Bullet does not apply the linear factor when a velocity is set, so it is multiplied in here,
  // axis by axis. With a factor of (1, 0, 1), a velocity of (3, 5, 0) becomes (3, 0, 0).
  rigid.setLinearVelocity(detail::ToBt(velocity) * rigid.getLinearFactor());
  // Activation also restarts Bullet's count of resting time, so the body does not fall asleep
  // again at once.
  rigid.activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
  if (!proxy_) return angularVelocity_;
  return detail::FromBt(proxy_->rigid->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
  ENGINE_ASSERT(IsFinite(angularVelocity), "RigidBody::SetAngularVelocity(): the velocity is not finite");
  if (!proxy_) {
    angularVelocity_ = angularVelocity;
    return;
  }
  if (isKinematic_) return;
  btRigidBody& rigid = *proxy_->rigid;
  // The angular factor strips spin about locked axes, as the linear factor does for SetVelocity.
  rigid.setAngularVelocity(detail::ToBt(angularVelocity) * rigid.getAngularFactor());
  rigid.activate(true);
}

Vector3 RigidBody::Position() const { return GetTransform().Position(); }

void RigidBody::SetPosition(const Vector3& position) { GetTransform().SetPosition(position); }

Quaternion RigidBody::Rotation() const { return GetTransform().Rotation(); }

void RigidBody::SetRotation(const Quaternion& rotation) { GetTransform().SetRotation(rotation); }

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
  ENGINE_ASSERT(IsFinite(force), "RigidBody::AddForce(): the force is not finite");
  // A force given outside a world is dropped, not saved for later as a velocity is.
  if (!proxy_ || isKinematic_) return;
  btRigidBody& rigid = *proxy_->rigid;
  // A sleeping body ignores what it is given until it is woken.
  rigid.activate(true);
  if (mode == ForceMode::Impulse) {
    rigid.applyCentralImpulse(detail::ToBt(force));
  } else {
    rigid.applyCentralForce(detail::ToBt(force));
  }
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
  ENGINE_ASSERT(IsFinite(torque), "RigidBody::AddTorque(): the torque is not finite");
  if (!proxy_ || isKinematic_) return;
  btRigidBody& rigid = *proxy_->rigid;
  rigid.activate(true);
  if (mode == ForceMode::Impulse) {
    rigid.applyTorqueImpulse(detail::ToBt(torque));
  } else {
    rigid.applyTorque(detail::ToBt(torque));
  }
}

// A resting kinematic body is put to sleep inside the world to spare the broadphase; to its owner it is
// a body driven by code, which never sleeps.
bool RigidBody::IsSleeping() const {
  return proxy_ && !isKinematic_ && proxy_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
  // A kinematic body is left alone, in line with IsSleeping, which reports it as awake.
  if (proxy_ && !isKinematic_) proxy_->rigid->activate(true);
}

}  // namespace engine
