// CustomRagdoll: the rigid bodies of a posed, animated model (bones or fragments). They stay
// kinematic while the model is animated; on demand they fall under gravity with the animators off and
// are thrown towards a point of the scene, straight or tumbling.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"

class CustomRagdoll : public engine::Component {
 public:
  /// Added to the caller's coefficient in the straight push, so a coefficient of 0 still throws.
  static constexpr float minForceIncrement = 0.2f;

  /// The point the bodies are thrown towards; its distance sets the strength as much as the forces.
  engine::Ref<engine::Transform> targetOfPush;
  /// The bodies switched and pushed.
  std::vector<engine::Ref<engine::RigidBody>> rigidBodiesComponents;
  /// Bodies the straight push leaves alone (they still switch with the rest).
  std::vector<engine::Ref<engine::RigidBody>> exceptionRigidPush;
  /// The model's animator: on while kinematic, off while physical. May be unset.
  engine::Ref<engine::Animator> animatorToTurn;
  /// A held weapon's animator, switched like animatorToTurn. May be unset.
  engine::Ref<engine::Animator> animatorToTurnWeapon;
  /// A body that carries every part while the ragdoll is held (kinematic): the parts' own bodies are
  /// switched off then, and their colliders are one shape of it, so that a thing moving as one (a
  /// spinning bar) costs physics one body instead of one per part. Loose, it is switched off and the
  /// parts' bodies take over. May be unset: then the parts' bodies are held themselves.
  engine::Ref<engine::RigidBody> heldBy;
  /// Scale of the straight push.
  float forceToPunch = 10;
  /// Upward push force kept with the settings; no push reads it.
  float forceToPunchUp = 5;
  /// Every push request of this ragdoll tumbles (ToPushWithTorque).
  bool isToPushWithTorque = false;
  /// A loose body that falls below this height has left the track for the void: its object is
  /// switched off, since nobody sees it again and it would otherwise fall, simulated, to the level's end.
  float lowestHeight = -50;

  /// Puts the ragdoll into its animated state; with no bodies only logs.
  void InitRagdoll();
  /// true: animated (kinematic, no gravity, animators on); false: physical (gravity, animators off).
  void TurnToKinematic(bool _newState);
  /// Throws the bodies: an impulse of direction × (_coeffOfPower + minForceIncrement) × forceToPunch
  /// on each body outside exceptionRigidPush, or the tumbling push when isToPushWithTorque is set.
  /// Switch the ragdoll to physical first: kinematic bodies ignore impulses.
  void ToPushRagdoll(float _coeffOfPower);
  /// Gives every body an impulse and an equal torque impulse of direction × r, r drawn from
  /// [0.8, 2] per body; the exception list and forceToPunch play no part.
  void ToPushWithTorque();
  /// Target's world position minus this object's world position, not normalised; zero (and an
  /// error, once) without a target.
  engine::Vector3 GetCorrectDirection();
  /// True while the bodies are kinematic (the model is animated); false until InitRagdoll.
  bool IsKinematicState() const { return isKinematicState; }

  template <class F>
  void DeclareFields(F& f) {
    f.Required("targetOfPush", targetOfPush);
    f("rigidBodiesComponents", rigidBodiesComponents);
    f("exceptionRigidPush", exceptionRigidPush);
    f("animatorToTurn", animatorToTurn);
    f("animatorToTurnWeapon", animatorToTurnWeapon);
    f("heldBy", heldBy);
    f("forceToPunch", forceToPunch);
    f("forceToPunchUp", forceToPunchUp);
    f("isToPushWithTorque", isToPushWithTorque);
    f("lowestHeight", lowestHeight);
  }

  void OnPhysicsStep() override;

 private:
  bool IsException(const engine::RigidBody& body) const;

  bool isKinematicState = false;
  bool loose_ = false;  // switched to physical, with bodies that may still be falling
  engine::RequiredReferences required;
};
