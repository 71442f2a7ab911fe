// AutoDestroy: destroys its scene object a fixed time after each enabling (a spent effect, a
// one-off hint). The destruction is kept by the runtime rather than by the object, so switching the
// object off and on again does not cancel it; it only schedules one more.
#pragma once

#include "engine/core/component.h"

class AutoDestroy : public engine::Component {
 public:
  /// Scaled seconds from enabling to destruction.
  float sec = 1;

  template <class F>
  void DeclareFields(F& f) {
    f("sec", sec).Finite().NonNegative();
  }

 protected:
  void OnEnable() override;
};
