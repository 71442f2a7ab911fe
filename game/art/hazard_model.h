// HazardModel: one piece of a hazard (see hazards.h) built under its object when it is created, for
// scene files: a brick of a wall, a part of a spinning bar, a jump pad's ramp, a flame trap's burner.
#pragma once

#include "engine/core/component.h"
#include "game/art/hazards.h"

namespace art {

class HazardModel : public engine::Component {
 public:
  HazardPart part = HazardPart::Brick;

  template <class F>
  void DeclareFields(F& f) {
    f("part", part);
  }

 protected:
  /// Builds the piece as a child, unless a copy of this object already brought one.
  void OnCreate() override;
};

}  // namespace art
