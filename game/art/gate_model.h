// GateModel: a boost gate's frame, panel and label built under its object when it is created (see
// gate.h), for scene files; the gate's behaviour is the game's.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/art/gate.h"

namespace art {

class GateModel : public engine::Component {
 public:
  std::string label = "+20";
  bool positive = true;
  float width = 2.6f;
  float height = 2.4f;

  template <class F>
  void DeclareFields(F& f) {
    f("label", label);
    f("positive", positive);
    f("width", width).Positive();
    f("height", height).Positive();
  }

 protected:
  /// Builds the gate as a child, unless a copy of this object already brought one.
  void OnCreate() override;
};

}  // namespace art
