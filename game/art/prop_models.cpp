// The scene-file components that build the track, gates, walls and pickups under their objects.
#include "engine/core/scene_object.h"
#include "game/art/brick_wall_model.h"
#include "game/art/gate_model.h"
#include "game/art/pickup_model.h"
#include "game/art/pickups.h"
#include "game/art/track_strip.h"

using namespace engine;

namespace art {

void TrackStrip::OnCreate() {
  // The guard looks for the name BuildTrack gives its root, so renaming one without the other
  // would build a second track in copies.
  if (GetTransform().Find("Track")) return;
  // Only length and width come from the component; colours, tile length, border and thickness stay
  // as TrackLook sets them.
  TrackLook look;
  look.length = length;
  look.width = width;
  BuildTrack(Owner().GetRuntime(), look, &GetTransform());
}

void GateModel::OnCreate() {
  if (GetTransform().Find("Gate")) return;
  GateLook look;
  look.label = label;
  look.positive = positive;
  look.width = width;
  look.height = height;
  BuildGate(Owner().GetRuntime(), look, &GetTransform());
}

void BrickWallModel::OnCreate() {
  if (GetTransform().Find("BrickWall")) return;
  BrickWallLook look;
  look.rows = rows;
  look.columns = columns;
  BuildBrickWall(Owner().GetRuntime(), look, &GetTransform());
}

void PickupModel::OnCreate() {
  // The name depends on the kind and must match what BuildGem or BuildCoin creates; an existing
  // "Gem" doesn't stop a coin from being built.
  const char* name = kind == PickupKind::Gem ? "Gem" : "Coin";
  if (GetTransform().Find(name)) return;
  if (kind == PickupKind::Gem) {
    BuildGem(Owner().GetRuntime(), &GetTransform());
  } else {
    BuildCoin(Owner().GetRuntime(), &GetTransform());
  }
}

}  // namespace art
