// TrackStrip: the track built under its object when it is created (see track.h), for scene files.
#pragma once

#include "engine/core/component.h"
#include "game/art/track.h"

namespace art {

class TrackStrip : public engine::Component {
 public:
  float length = 120;
  float width = 6;

  template <class F>
  void DeclareFields(F& f) {
    f("length", length).Positive();
    f("width", width).Positive();
  }

 protected:
  /// Builds the track as a child, unless a copy of this object already brought one.
  void OnCreate() override;
};

}  // namespace art
