#include "game/combat/boss_main.h"

#include <algorithm>

void BossMain::Init() {
  countOfHits = 0;
  countOfDamage = 0;
  indexOfHitAnimation = 0;
}

void BossMain::TakeDamage(float _argPower, engine::Vector3 _positionDamage) {
  (void)_positionDamage;
  if (engine::Animator* animator = RequiredAnimator()) animator->SetTrigger(animIsTakeDamage);
  if (CustomOverrideAnimator* overrider = required.Get(currentAnimOverrider, *this, "currentAnimOverrider")) {
    const int clips = overrider->GetCountOfAnimClips();
    if (clips > 0) {
      indexOfHitAnimation = indexOfHitAnimation % clips + 1;
      // The overrider takes a share of its list: the middle of the counter's slot picks clip
      // counter - 1, so the hits go round every clip rather than always the last one.
      overrider->CallAnimationByCoeff((static_cast<float>(indexOfHitAnimation) - 0.5f) / static_cast<float>(clips));
    }
  }
  if (engine::ParticleSystem* effect = fxOfHit.Get()) effect->Play();
  ++countOfHits;
  countOfDamage += _argPower;
}

void BossMain::CallDieAndPush(float _coeffPush) { ToDie(std::clamp(_coeffPush, minCoeffPush, 1.0f)); }

void BossMain::ToDie(float _coeffPush) { Character::ToDie(coeffOfPunch * _coeffPush); }
