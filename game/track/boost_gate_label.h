// BoostGateLabel: writes a boost gate's own number on its panel and tints the panel by its sign, so a
// gate placed with only its percentage shows what it does. The gate's model must have been built
// (GateModel) by the first frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/track/boost_legs_obj.h"

class BoostGateLabel : public engine::Component {
 public:
  /// The gate whose number is shown; its boostModelObject holds the panel and label.
  engine::Ref<BoostLegsObj> gate;

  /// Writes the label and tints the panel now.
  void Apply();

  template <class F>
  void DeclareFields(F& f) {
    f("gate", gate);
  }

 protected:
  void OnFirstFrame() override { Apply(); }
};
