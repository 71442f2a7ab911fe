// BossMain: the boss at the end of every level. Hits never wear it down: each one plays a hit clip
// and is counted, and only the fight's final blow kills it and throws its ragdoll, the harder the
// longer the runner's legs.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "game/combat/character.h"
#include "game/player/custom_override_animator.h"

class BossMain : public Character {
 public:
  /// Least share of the death push: a runner with the shortest legs still throws the boss.
  static constexpr float minCoeffPush = 0.1f;

  /// Hits taken in this fight (for inspection).
  int countOfHits = 0;
  /// Sum of the powers of those hits (for inspection).
  float countOfDamage = 0;
  /// Multiplier of the death push.
  float coeffOfPunch = 2;
  /// Played on every hit; may be unset.
  engine::Ref<engine::ParticleSystem> fxOfHit;
  /// Supplies the boss's hit clips.
  engine::Ref<CustomOverrideAnimator> currentAnimOverrider;
  /// Counts the hits round the clip list: 1, 2, ..., clip count, 1, ...
  int indexOfHitAnimation = 0;

  /// The fight's counters from zero. The ragdoll is left as the scene built it and the boss alive.
  void Init() override;
  /// Plays a hit and counts it; takes no hit points.
  void TakeDamage(float _argPower, engine::Vector3 _positionDamage) override;
  /// Kills the boss and throws it with _coeffPush clamped to [minCoeffPush, 1].
  void CallDieAndPush(float _coeffPush);

  template <class F>
  void DeclareFields(F& f) {
    Character::DeclareFields(f);
    f("coeffOfPunch", coeffOfPunch).Finite();
    f("fxOfHit", fxOfHit);
    f.Required("currentAnimOverrider", currentAnimOverrider);
  }

 protected:
  /// The fighter's death with coeffOfPunch × _coeffPush.
  void ToDie(float _coeffPush) override;
};
