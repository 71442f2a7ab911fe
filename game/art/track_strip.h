// TrackStrip: the track built under its object when it is created (see track.h), for scene files.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/art/track.h"

namespace art {

class TrackStrip : public engine::Component {
 public:
  float length = 120;
  float width = 6;

  /// Opens the floor over the world rectangle x0..x1, z0..z1 (a gap in the track): the surface, and
  /// the border and wall of a side the hole reaches, are cut there. Cut to the strip's width and length.
  void CutHole(float x0, float x1, float z0, float z1);
  /// True when the world point (x, z) lies over this strip's extent (holes included).
  bool Spans(float x, float z) const;

  template <class F>
  void DeclareFields(F& f) {
    f("length", length).Positive();
    f("width", width).Positive();
  }

 protected:
  /// Builds the track as a child, unless a copy of this object already brought one.
  void OnCreate() override;

 private:
  /// Not settings: the gaps placed on the track cut these when they are created.
  std::vector<TrackHole> holes;
};

}  // namespace art
