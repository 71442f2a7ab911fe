// The scene-file components that build the track, gates, walls and pickups under their objects.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "game/art/brick_wall_model.h"
#include "game/art/gate_model.h"
#include "game/art/pickup_model.h"
#include "game/art/pickups.h"
#include "game/art/track_strip.h"

using namespace engine;

namespace art {

namespace {

// Builds each prop as a child of its component's object, after a search by name that lets a copied
// object keep the child it came with. A track strip can also be cut later: holes gather until its
// first frame, when one reshape covers them all, and cuts after that reshape at once.
TrackLook LookOf(const TrackStrip& strip, const std::vector<TrackHole>& holes) {
  TrackLook look;
  look.length = strip.length;
  look.width = strip.width;
  look.holes = holes;
  return look;
}

}  // namespace

// Ends and edges count as inside, and holes are ignored: a point over a hole is still spanned.
bool TrackStrip::Spans(float x, float z) const {
  const Vector3 origin = GetTransform().Position();
  return z >= origin.z && z <= origin.z + length && std::abs(x - origin.x) <= width * 0.5f;
}

void TrackStrip::CutHole(float x0, float x1, float z0, float z1) {
  // The strip is laid along world z without a turn; its own space is a shift of the world's.
  const Vector3 origin = GetTransform().Position();
  const float halfWidth = width * 0.5f;
  // Clamped to the strip: with width 6 and origin x 0, a cut from 2 to 5 becomes 2 to 3, which
  // touches the edge and so opens the border there too.
  TrackHole hole{std::max(x0 - origin.x, -halfWidth), std::min(x1 - origin.x, halfWidth), std::max(z0 - origin.z, 0.0f),
                 std::min(z1 - origin.z, length)};
  // An area wholly off the strip clamps to an empty or reversed range.
  if (hole.x1 <= hole.x0 || hole.z1 <= hole.z0) return;
  holes.push_back(hole);
  holesPending = true;
  // Meshes are kept for every distinct look, so reshaping per early cut would leave unused ones
  // behind.
  if (started) Reshape();
}

void TrackStrip::OnFirstFrame() {
  started = true;
  if (holesPending) Reshape();
}

void TrackStrip::Reshape() {
  holesPending = false;
  if (Transform* track = GetTransform().Find("Track")) ReshapeTrack(track->Owner(), LookOf(*this, holes));
}

void TrackStrip::OnCreate() {
  if (GetTransform().Find("Track")) return;
  BuildTrack(Owner().GetRuntime(), LookOf(*this, holes), &GetTransform());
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
  // Must match the name the builder gives its child, or a copy would get a second pickup.
  const char* name = kind == PickupKind::Gem ? "Gem" : "Coin";
  if (GetTransform().Find(name)) return;
  if (kind == PickupKind::Gem) {
    BuildGem(Owner().GetRuntime(), &GetTransform());
  } else {
    BuildCoin(Owner().GetRuntime(), &GetTransform());
  }
}

}  // namespace art
