// CharacterPlayer: one of the runner's looks: a fighter with legs, a lean and a run clip chosen by
// leg length. The character holder sends every request to all of them, so they share the leg
// target and the animation state whichever one is shown.
#pragma once

#include <array>

#include "engine/core/ref.h"
#include "game/combat/character.h"
#include "game/combat/damageable.h"
#include "game/player/custom_override_animator.h"
#include "game/player/legs_shape_controller.h"
#include "game/player/roaming_character.h"

class CharacterPlayer : public Character {
 public:
  /// Animator bool of the hovering pose of the boss fight.
  static constexpr const char* isFlyIdle = "IsFlyIdle";
  /// Animator triggers of the boss-fight hits, used in turn.
  static constexpr std::array<const char*, 2> IsHitFly{"IsHit1", "IsHit2"};

  /// Clip chooser of this character.
  engine::Ref<CustomOverrideAnimator> currentAnimOverrider;
  /// This character's legs.
  engine::Ref<LegsShapeController> currentLegs;
  /// This character's lean.
  engine::Ref<RoamingCharacter> roamingCharacter;
  /// Scale of the leg blend weight for this character's mesh.
  float coeffOfCharacterBlendShape = 1;

  /// Hits of the boss fight so far; picks the next hit animation.
  int currentIndexOfHits() const { return currentIndexOfHits_; }

  /// The lean from this physics step's input.
  void SetFkOffsetCharacter(engine::Vector2 _inputVector);
  /// The legs' present coefficient; 0 without legs.
  float GetValueOfLegs();
  float GetCoeffOfCharacterBlendShape() const { return coeffOfCharacterBlendShape; }
  LegsShapeController* GetLegsShapeController() const { return currentLegs.Get(); }
  /// Animator bool "IsWalk".
  void CallSetToRunTrigger(bool _newState) { IsMoving(_newState); }
  /// The legs change by that many percent, with effects; the run clip is chosen by the value from
  /// before the change (the easing has only just started).
  void CallSetValueLegsPercent(float _incrementValue);
  /// Trigger "IsJumpTrigger" when true; false does nothing.
  void CallSetJumptrigger(bool _newState) { IsJumping(_newState); }
  /// Animator bool "IsFlyIdle".
  void CallToFlyIdle(bool _newState);
  /// Strikes the target of hits with damageValue from this character's position, then plays the
  /// next hit: "IsHit1", "IsHit2", "IsHit1", ...
  void CallToHitTarget();
  /// Trigger "IsRunKickForward".
  void CallToWallDestroy() { ToKickRunForwardRun(); }
  /// Trigger "IsRunKickRound".
  void CallToNpcEnemyHit() { ToKickRunRound(); }
  /// What CallToHitTarget strikes; must be a component (or nullptr for none).
  void CallSetTargetInterface(IDamageable* _damageable) { SetTargetInterface(_damageable); }

  template <class F>
  void DeclareFields(F& f) {
    Character::DeclareFields(f);
    f.Required("currentAnimOverrider", currentAnimOverrider);
    f.Required("currentLegs", currentLegs);
    f.Required("roamingCharacter", roamingCharacter);
    f("coeffOfCharacterBlendShape", coeffOfCharacterBlendShape);
  }

 private:
  int currentIndexOfHits_ = 0;
};
