// Character: the base of every figure that fights (the player's characters, the boss, the enemies):
// hit points, an alive flag, the animator parameters every fighter's animation set-up defines, the
// ragdoll that takes the body over at death, and the target of its own attacks.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "engine/render/particle_system.h"
#include "game/combat/attackable.h"
#include "game/combat/damageable.h"
#include "game/track/custom_ragdoll.h"

class Character : public engine::Component, public IDamageable, public IAttackable {
 public:
  // Animator parameters: triggers, except the two bools animIsJumpBool and animIsWalkBool.
  static constexpr const char* animIsAttack = "IsAttack";
  static constexpr const char* animIsTakeDamage = "IsTakeDamage";
  static constexpr const char* animIsJumpBool = "IsJump";
  static constexpr const char* animIsWalkBool = "IsWalk";
  static constexpr const char* animIsFightIdle = "IsFightIdle";
  static constexpr const char* animIsStun = "IsStun";
  static constexpr const char* animIsFatalityKick = "IsFatalityKick";
  static constexpr const char* animIsRunKickRound = "IsRunKickRound";
  static constexpr const char* animIsRunKickForward = "IsRunKickForward";
  static constexpr const char* animIsJumpTrigger = "IsJumpTrigger";

  /// The body that goes limp and is thrown at death; every fighter that can die has one.
  engine::Ref<CustomRagdoll> currentCustomRagdoll;
  /// Receives every parameter change of this fighter.
  engine::Ref<engine::Animator> currentAnimator;
  /// Movement speed of subclasses that walk (enemy patrols).
  float moveSpeed = 0.1f;
  /// Turning rate of subclasses that walk.
  float speedRotation = 0.01f;
  /// Hit points; each hit subtracts its power.
  float hpValue = 1;
  /// Power of this fighter's own attacks.
  float damageValue = 0.1f;
  /// Played once at death; may be empty.
  engine::Ref<engine::ParticleSystem> fxDie;
  /// Kept with the fighter's settings for its weapon; nothing plays it.
  engine::Ref<engine::ParticleSystem> fxWeaponFire;

  /// False from the moment the fighter dies.
  bool IsInAlive() const { return isInAlive; }

  /// Set-up at the first frame: the ragdoll (if any) goes to its animated state; alive again.
  virtual void Init();
  /// Trigger "IsFatalityKick".
  virtual void CallToFatalityKill();
  /// Bool "IsWalk" = _newState.
  virtual void IsMoving(bool _newState);
  /// Trigger "IsJumpTrigger" when _newState; false does nothing.
  virtual void IsJumping(bool _newState);
  /// Trigger "IsStun".
  virtual void ToStun();
  /// Trigger "IsRunKickForward".
  virtual void ToKickRunForwardRun();
  /// Trigger "IsRunKickRound".
  virtual void ToKickRunRound();
  /// Loses _argPower hit points and plays "IsTakeDamage", also when already dead; dies (push
  /// coefficient 1) at 0 or below.
  void TakeDamage(float _argPower, engine::Vector3 _positionDamage) override;
  /// Passes the hit on to _idamageable's TakeDamage and does nothing else.
  void ToAttack(IDamageable* _idamageable, float _argPower, engine::Vector3 _positionDamage) override;

  /// What this fighter's attacks hit; must be a component (or nullptr for none).
  void SetTargetInterface(IDamageable* _damageable) { currentTargetOfHit = engine::Ref<IDamageable>(_damageable); }
  /// Trigger "IsFightIdle".
  void CallToFight();
  /// Runs ToStun().
  void CallToStun() { ToStun(); }
  /// Runs ToDie(1).
  void CallToDie() { ToDie(1); }

  template <class F>
  void DeclareFields(F& f) {
    f.Required("currentCustomRagdoll", currentCustomRagdoll);
    f.Required("currentAnimator", currentAnimator);
    f("moveSpeed", moveSpeed);
    f("speedRotation", speedRotation);
    f("hpValue", hpValue);
    f("damageValue", damageValue);
    f("fxDie", fxDie);
    f("fxWeaponFire", fxWeaponFire);
  }

 protected:
  void OnFirstFrame() override { Init(); }
  /// Once only: not alive any more, the ragdoll turns physical and is pushed with _coeffPush.
  virtual void ToDie(float _coeffPush);
  /// Trigger "IsAttack" when an animator is assigned.
  virtual void BehaviourAttack();
  /// Turning towards a point; nothing in the base.
  virtual void RotationCharacter(engine::Vector3 _positionToGoing) { (void)_positionToGoing; }
  /// Walking towards a point; nothing in the base.
  virtual void MovingCharacter(engine::Vector3 _positionToGoing) { (void)_positionToGoing; }

  void SetIsInAlive(bool alive) { isInAlive = alive; }
  /// The animator for a parameter change, or nullptr (reported once) when unset.
  engine::Animator* RequiredAnimator() { return required.Get(currentAnimator, *this, "currentAnimator"); }

  engine::Ref<IDamageable> currentTargetOfHit;
  engine::RequiredReferences required;

 private:
  bool isInAlive = true;
};
