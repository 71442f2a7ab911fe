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
  /// The gaps of a level are placed while it is built: their holes are cut together at its first frame,
  /// so the track is reshaped once; a hole cut later reshapes it at once.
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
  void OnFirstFrame() override;

 private:
  void Reshape();

  /// Not settings: the gaps placed on the track cut these when they are created.
  std::vector<TrackHole> holes;
  /// Holes were cut since the track was last shaped.
  bool holesPending = false;
  bool started = false;
};

}  // namespace art
