// MagnetModel: a magnet zone's disc and magnet built under its object when it is created (see
// magnet.h), for scene files; the pull itself is the game's.
#pragma once

#include "engine/core/component.h"
#include "game/art/magnet.h"

namespace art {

class MagnetModel : public engine::Component {
 public:
  float zoneRadius = 1.6f;
  float magnetHeight = 1.6f;

  template <class F>
  void DeclareFields(F& f) {
    f("zoneRadius", zoneRadius).NonNegative();
    f("magnetHeight", magnetHeight).Finite();
  }

 protected:
  /// Builds the zone as a child, unless a copy of this object already brought one.
  void OnCreate() override;
};

}  // namespace art
