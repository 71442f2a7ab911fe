// IAttackable: what can hurt a damageable.
#pragma once

#include "engine/core/math.h"
#include "game/combat/damageable.h"

class IAttackable {
 public:
  virtual ~IAttackable() = default;
  /// Hits _idamageable with _argPower from _positionDamage; nullptr is no target and nothing happens.
  virtual void ToAttack(IDamageable* _idamageable, float _argPower, engine::Vector3 _positionDamage) = 0;
};
