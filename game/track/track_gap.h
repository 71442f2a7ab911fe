// TrackGap: a stretch of track with no floor. When it is created it opens the track under it and
// digs its pit (dark walls going down, a striped rim before and after); a runner that comes over it
// on its feet falls in and the run is lost, while a runner in a jump pad's arc passes over.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/player/player_controller.h"

class TrackGap : public engine::Component {
 public:
  /// Across the track, world units, centred on the object; as wide as the track (6) spans it all.
  float width = 3;
  /// Along the track, world units, centred on the object.
  float length = 6;
  /// How deep the pit goes below the surface, and where a fallen runner comes to rest.
  float depth = 7;

  /// True when the world point (x, z) is over the open hole (the edges themselves still hold).
  bool Covers(float x, float z) const;

  template <class F>
  void DeclareFields(F& f) {
    f("width", width).Positive();
    f("length", length).Positive();
    f("depth", depth).Positive();
  }

 protected:
  /// Cuts the hole in the track strip under it (its surface and its floor) and builds the pit.
  void OnCreate() override;
  /// Drops the runner that stands over the hole.
  void OnPhysicsStep() override;

 private:
  /// A solid floor at the pit's bottom, `across` wide, centred `x` across from the gap's middle.
  void AddPitFloor(float x, float across);

  engine::Ref<PlayerController> runner;
};
