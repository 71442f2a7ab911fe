/*
 * Passes requests for one character on to its legs, lean, clip chooser and animator. Each
 * reference is fetched at the time of the call, and a missing one skips only the work that needs
 * it.
 */
#include "game/player/character_player.h"

void CharacterPlayer::SetFkOffsetCharacter(engine::Vector2 _inputVector) {
  if (RoamingCharacter* roaming = required.Get(roamingCharacter, *this, "roamingCharacter"))
    roaming->SetFkOffsetCharacter(_inputVector);
}

float CharacterPlayer::GetValueOfLegs() {
  LegsShapeController* legs = required.Get(currentLegs, *this, "currentLegs");
  return legs ? legs->currentCoeffOfLegs() : 0.0f;
}

void CharacterPlayer::CallSetValueLegsPercent(float _incrementValue) {
  LegsShapeController* legs = required.Get(currentLegs, *this, "currentLegs");
  if (!legs) return;
  // The legs change even when there is no clip chooser, so the leg value does not depend on the
  // animation.
  legs->CallIncrementValueByPercent(_incrementValue, true);
  if (CustomOverrideAnimator* overrider = required.Get(currentAnimOverrider, *this, "currentAnimOverrider"))
    overrider->CallAnimationByCoeff(legs->currentCoeffOfLegs());
}

void CharacterPlayer::CallToFlyIdle(bool _newState) {
  if (engine::Animator* animator = RequiredAnimator()) animator->SetBool(isFlyIdle, _newState);
}

void CharacterPlayer::CallToHitTarget() {
  ToAttack(currentTargetOfHit.Get(), damageValue, GetTransform().Position());
  if (engine::Animator* animator = RequiredAnimator())
    animator->SetTrigger(IsHitFly[static_cast<size_t>(currentIndexOfHits_ % 2)]);
  // Counts the hit even without an animator. Counts 0, 1, 2 pick entries 0, 1, 0 of IsHitFly.
  ++currentIndexOfHits_;
}
