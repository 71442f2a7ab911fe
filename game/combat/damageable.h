// IDamageable: what can be hurt by a fighter's attack. Implemented by components (Ref<IDamageable>
// reaches the component behind it).
#pragma once

#include "engine/core/math.h"

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  /// Takes _argPower of damage from a hit at _positionDamage (world position).
  virtual void TakeDamage(float _argPower, engine::Vector3 _positionDamage) = 0;
};
