// EnemyInteractObj: the track contact of an enemy figure. A runner whose legs are long enough kicks
// the enemy in passing and, timeDelay later, throws it as a ragdoll (the level's kill count goes up);
// a runner with shorter legs is punched instead: the damage flash, a slow-down, the hit check and a
// share of its legs, all through the player controller's damage path, so the shield softens it.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/combat/character_enemy.h"
#include "game/track/interact_obj.h"

class EnemyInteractObj : public InteractObj {
 public:
  /// The enemy this contact belongs to.
  engine::Ref<CharacterEnemy> currentEnemy;
  /// Legs coefficient from which the runner kicks the enemy (at exactly this value it kicks).
  float minLegsToKick = 0.25f;
  /// Damage handed to the runner's hit check (before the shield): it kills legs of -0.05 or less.
  float potentialDamage = 0.05f;
  /// Percent of leg length a punch costs the runner (before the shield).
  float legsPercentLost = 10;

  /// True once the runner has kicked this enemy (its throw follows after timeDelay).
  bool WasKicked() const { return wasKicked; }

  /// The kick (the runner's round kick) or the punch, by the runner's legs; nothing for a dead enemy.
  void CommunicateFunc() override;
  /// After a kick: the enemy dies thrown, a pulse and a shake, and the kill count is taken.
  void CommunicateAfterDelay() override;

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentEnemy", currentEnemy);
    f("minLegsToKick", minLegsToKick).Finite();
    f("potentialDamage", potentialDamage).Finite();
    f("legsPercentLost", legsPercentLost).Finite();
  }

 private:
  engine::RequiredReferences required;
  bool wasKicked = false;
};
