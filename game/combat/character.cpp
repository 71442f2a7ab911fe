/*
 * Turns calls on a fighter into animator parameter changes, and moves its body from animation to
 * ragdoll when it dies. Damage leads from TakeDamage to ToDie, which the alive flag limits to one
 * run until Init sets that flag again.
 */
#include "game/combat/character.h"

void Character::Init() {
  // A fighter without a ragdoll is passed over silently here; the gap is reported only when it
  // dies.
  if (CustomRagdoll* ragdoll = currentCustomRagdoll.Get()) ragdoll->InitRagdoll();
  isInAlive = true;
}

void Character::CallToFatalityKill() {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsFatalityKick);
}

void Character::IsMoving(bool _newState) {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetBool(animIsWalkBool, _newState);
}

void Character::IsJumping(bool _newState) {
  // A trigger has no off state to write, so only true has an effect.
  if (!_newState) return;
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsJumpTrigger);
}

void Character::ToStun() {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsStun);
}

void Character::ToKickRunForwardRun() {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsRunKickForward);
}

void Character::ToKickRunRound() {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsRunKickRound);
}

void Character::TakeDamage(float _argPower, engine::Vector3 _positionDamage) {
  (void)_positionDamage;
  hpValue -= _argPower;
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsTakeDamage);
  // With 1 hit point and hits of 0.4, the third hit leaves about -0.2 and kills. The call is
  // virtual, so a subclass's own death runs.
  if (hpValue <= 0) ToDie(1);
}

void Character::ToAttack(IDamageable* _idamageable, float _argPower, engine::Vector3 _positionDamage) {
  if (_idamageable) _idamageable->TakeDamage(_argPower, _positionDamage);
}

void Character::CallToFight() {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsFightIdle);
}

void Character::ToDie(float _coeffPush) {
  if (!isInAlive) return;
  // Cleared before the early return below, so a fighter without a ragdoll still counts as dead.
  isInAlive = false;
  if (engine::ParticleSystem* effect = fxDie.Get()) effect->Play();
  CustomRagdoll* ragdoll = required.Get(currentCustomRagdoll, *this, "currentCustomRagdoll");
  if (!ragdoll) return;
  // The animator is left alone: the ragdoll switch turns it off.
  ragdoll->TurnToKinematic(false);
  // Pushed only after the switch to physics, because kinematic bodies do not respond to forces.
  ragdoll->ToPushRagdoll(_coeffPush);
}

void Character::BehaviourAttack() {
  if (engine::Animator* animator = currentAnimator.Get()) animator->SetTrigger(animIsAttack);
}
