// BrickWallModel: a wall of bricks built under its object when it is created (see brick_wall.h), for
// scene files.
#pragma once

#include "engine/core/component.h"
#include "game/art/brick_wall.h"

namespace art {

class BrickWallModel : public engine::Component {
 public:
  int rows = 6;
  int columns = 6;

  template <class F>
  void DeclareFields(F& f) {
    f("rows", rows).Positive();
    f("columns", columns).Positive();
  }

 protected:
  /// Builds the wall as a child, unless a copy of this object already brought one.
  void OnCreate() override;
};

}  // namespace art
