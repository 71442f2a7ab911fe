/*
 * Switches a set of rigid bodies between held and loose, throws them, and clears away those that
 * fall too far. TurnToKinematic is the one place that changes the mode; it also sets loose_, which
 * lets OnPhysicsStep begin its height checks. The pushes never change the mode, so a caller
 * releases the bodies first and pushes afterwards. Both pushes aim with GetCorrectDirection,
 * measured from this object and not from each body, so the bodies fly off in parallel.
 */
#include "game/track/custom_ragdoll.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/text.h"

namespace {
const char* const kNoBodies = "rigitBodiesComponents.Count > 0!";

std::string VectorText(const engine::Vector3& v) {
  std::string text = "(";
  text.append(engine::FormatFloat(v.x)).append(", ").append(engine::FormatFloat(v.y)).append(", ");
  return text.append(engine::FormatFloat(v.z)).append(")");
}
}  // namespace

void CustomRagdoll::InitRagdoll() {
  // Without bodies this returns before the switch, so the animators are left as they were and
  // isKinematicState stays unchanged.
  if (rigidBodiesComponents.empty()) {
    engine::Log::Debug(kNoBodies);
    return;
  }
  isKinematicState = true;
  TurnToKinematic(true);
}

void CustomRagdoll::TurnToKinematic(bool _newState) {
  if (rigidBodiesComponents.empty()) {
    engine::Log::Debug(kNoBodies);
  } else {
    // Let go, the carrying body leaves first, so that the parts' colliders are free for their own.
    engine::RigidBody* carrier = heldBy.Get();
    if (carrier && !_newState) carrier->SetEnabled(false);
    // A fragment destroyed since the scene was set up reads as none and is skipped.
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodiesComponents) {
      if (engine::RigidBody* body = ref.Get()) {
        body->SetIsKinematic(_newState);
        body->SetUseGravity(!_newState);
        if (carrier) body->SetEnabled(!_newState);
      }
    }
    // Holding runs in the reverse order: the carrier comes on only after the parts' own bodies are
    // off.
    if (carrier && _newState) carrier->SetEnabled(true);
  }
  // Reached with an empty list too: the state and both animators still switch, while loose_ stays
  // false.
  isKinematicState = _newState;
  loose_ = !_newState && !rigidBodiesComponents.empty();
  if (engine::Animator* weapon = animatorToTurnWeapon.Get()) weapon->SetEnabled(_newState);
  if (engine::Animator* model = animatorToTurn.Get()) model->SetEnabled(_newState);
}

void CustomRagdoll::OnPhysicsStep() {
  if (!loose_) return;
  bool anyLeft = false;
  for (const engine::Ref<engine::RigidBody>& ref : rigidBodiesComponents) {
    engine::RigidBody* body = ref.Get();
    if (!body || !body->Owner().ActiveInHierarchy()) continue;
    // A body asleep lies on something; woken, it is looked at again.
    if (!body->IsSleeping() && body->GetTransform().Position().y < lowestHeight) {
      body->Owner().SetActive(false);
      continue;
    }
    anyLeft = true;
  }
  // Sleeping bodies count as left, so the scan goes on while one is active; once none is, it stops
  // until the next release.
  loose_ = anyLeft;
}

engine::Vector3 CustomRagdoll::GetCorrectDirection() {
  engine::Transform* target = required.Get(targetOfPush, *this, "targetOfPush");
  if (!target) return {0, 0, 0};
  const engine::Vector3 direction = target->Position() - GetTransform().Position();
  engine::Log::Debug(std::string("bufferDirection = ").append(VectorText(direction)));
  return direction;
}

bool CustomRagdoll::IsException(const engine::RigidBody& body) const {
  // Compares addresses; a destroyed entry reads as null and matches nothing.
  for (const engine::Ref<engine::RigidBody>& ref : exceptionRigidPush)
    if (ref.Get() == &body) return true;
  return false;
}

void CustomRagdoll::ToPushRagdoll(float _coeffOfPower) {
  // The tumbling push takes no coefficient, so _coeffOfPower is dropped here.
  if (isToPushWithTorque) {
    ToPushWithTorque();
    return;
  }
  for (const engine::Ref<engine::RigidBody>& ref : rigidBodiesComponents) {
    engine::RigidBody* body = ref.Get();
    if (!body) continue;
    if (IsException(*body)) {
      engine::Log::Debug(std::string("ToPushRagdoll exceptionRigidPush = ").append(body->Owner().Name()));
      continue;
    }
    // With the default force, coefficient 1 gives (1 + 0.2) × 10 = 12 times the direction: a
    // target 2 units away means an impulse of 24.
    body->AddForce(GetCorrectDirection() * (_coeffOfPower + minForceIncrement) * forceToPunch,
                   engine::ForceMode::Impulse);
  }
  engine::Log::Debug(
      std::string("CustomRagdoll ToPush ragdoll _coeffOfPower = ").append(engine::FormatFloat(_coeffOfPower)));
}

void CustomRagdoll::ToPushWithTorque() {
  for (const engine::Ref<engine::RigidBody>& ref : rigidBodiesComponents) {
    engine::RigidBody* body = ref.Get();
    if (!body) continue;
    // One draw serves both calls, so a body thrown harder also spins harder, about the line of the
    // throw.
    const float r = engine::Random::Range(0.8f, 2.0f);
    body->AddForce(GetCorrectDirection() * r, engine::ForceMode::Impulse);
    body->AddTorque(GetCorrectDirection() * r, engine::ForceMode::Impulse);
    engine::Log::Debug("ToPush ragdoll = ");
  }
}
