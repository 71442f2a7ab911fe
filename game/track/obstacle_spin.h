// ObstacleSpin: turns a spinning obstacle's parts about its own up axis while they hold together. Once
// the watched part has come loose (its body no longer kinematic), the turning stops for good: a loose
// part under a turning parent would be carried round with it instead of falling.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"

class ObstacleSpin : public engine::Component {
 public:
  /// Degrees per scaled second about the object's local y axis; negative turns the other way.
  float degreesPerSecond = 180;
  /// A part of the obstacle; unset: it turns for ever.
  engine::Ref<engine::RigidBody> stopWhenLoose;

  /// False once the watched part has come loose.
  bool IsSpinning() const { return spinning; }

  template <class F>
  void DeclareFields(F& f) {
    f("degreesPerSecond", degreesPerSecond);
    f("stopWhenLoose", stopWhenLoose);
  }

 protected:
  void OnFrame() override;

 private:
  bool spinning = true;
};
