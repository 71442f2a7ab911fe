#include "game/track/track_gap.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/art/track.h"
#include "game/art/track_strip.h"

namespace {

struct Area {
  float x0, x1, z0, z1;
};

/// What is left of `piece` once `hole` is taken out: up to four boxes (before, after, left, right).
std::vector<Area> Subtract(const Area& piece, const Area& hole) {
  if (hole.x1 <= piece.x0 || hole.x0 >= piece.x1 || hole.z1 <= piece.z0 || hole.z0 >= piece.z1) return {piece};
  std::vector<Area> left;
  const float z0 = std::max(piece.z0, hole.z0), z1 = std::min(piece.z1, hole.z1);
  if (hole.z0 > piece.z0) left.push_back({piece.x0, piece.x1, piece.z0, hole.z0});
  if (hole.z1 < piece.z1) left.push_back({piece.x0, piece.x1, hole.z1, piece.z1});
  if (hole.x0 > piece.x0) left.push_back({piece.x0, hole.x0, z0, z1});
  if (hole.x1 < piece.x1) left.push_back({hole.x1, piece.x1, z0, z1});
  return left;
}

/// The strip's floor (its solid boxes, which thrown bodies and bricks land on) opens over the hole
/// too, in the strip's own space; a side of the hole on the strip's border takes the floor out to
/// its outer edge.
void CutFloor(engine::SceneObject& strip, Area hole, float halfWidth) {
  if (hole.x0 <= -halfWidth + 1e-3f) hole.x0 = -1e6f;
  if (hole.x1 >= halfWidth - 1e-3f) hole.x1 = 1e6f;
  for (engine::BoxCollider* floor : strip.GetComponents<engine::BoxCollider>()) {
    if (floor->IsTrigger() || !floor->IsEnabled()) continue;
    const engine::Vector3 centre = floor->Center(), size = floor->Size();
    const Area piece{centre.x - size.x / 2, centre.x + size.x / 2, centre.z - size.z / 2, centre.z + size.z / 2};
    const std::vector<Area> left = Subtract(piece, hole);
    if (left.size() == 1 && left[0].x0 == piece.x0 && left[0].x1 == piece.x1 && left[0].z0 == piece.z0 &&
        left[0].z1 == piece.z1)
      continue;
    auto shape = [&](engine::BoxCollider& box, const Area& area) {
      box.SetCenter({(area.x0 + area.x1) / 2, centre.y, (area.z0 + area.z1) / 2});
      box.SetSize({area.x1 - area.x0, size.y, area.z1 - area.z0});
    };
    if (left.empty()) {
      floor->SetEnabled(false);
      continue;
    }
    shape(*floor, left[0]);
    for (size_t i = 1; i < left.size(); ++i) shape(strip.AddComponent<engine::BoxCollider>(), left[i]);
  }
}

}  // namespace

bool TrackGap::Covers(float x, float z) const {
  const engine::Vector3 centre = GetTransform().Position();
  return std::abs(x - centre.x) < width * 0.5f && std::abs(z - centre.z) < length * 0.5f;
}

void TrackGap::OnCreate() {
  if (GetTransform().Find("Pit")) return;
  const engine::Vector3 centre = GetTransform().Position();
  const float x0 = centre.x - width * 0.5f, x1 = centre.x + width * 0.5f;
  art::PitLook look;
  look.width = width;
  look.length = length;
  look.depth = depth;
  // The strip the gap lies on opens under it; a side of the hole on the strip's border cuts the
  // border too, and the pit reaches out under it.
  for (art::TrackStrip* strip : Owner().GetRuntime().FindObjectsOfType<art::TrackStrip>(true)) {
    if (!strip->Spans(centre.x, centre.z)) continue;
    strip->CutHole(x0, x1, centre.z - length * 0.5f, centre.z + length * 0.5f);
    const engine::Vector3 origin = strip->GetTransform().Position();
    const float stripX = origin.x, halfWidth = strip->width * 0.5f;
    CutFloor(strip->Owner(),
             {x0 - origin.x, x1 - origin.x, centre.z - length * 0.5f - origin.z, centre.z + length * 0.5f - origin.z},
             halfWidth);
    look.openLeft = x0 <= stripX - halfWidth + 1e-3f;
    look.openRight = x1 >= stripX + halfWidth - 1e-3f;
    // The pit is as wide as the hole the strip has: no wider than the strip.
    const float left = std::max(x0, stripX - halfWidth), right = std::min(x1, stripX + halfWidth);
    look.width = right - left;
    art::BuildPit(Owner().GetRuntime(), look, &GetTransform())
        .GetTransform()
        .SetLocalPosition({(left + right) * 0.5f - centre.x, 0, 0});
    // The bottom reaches as far as the pit's walls, out under a cut border.
    const float floorLeft = left - (look.openLeft ? look.borderWidth : 0);
    const float floorRight = right + (look.openRight ? look.borderWidth : 0);
    AddPitFloor((floorLeft + floorRight) * 0.5f - centre.x, floorRight - floorLeft);
    return;
  }
  art::BuildPit(Owner().GetRuntime(), look, &GetTransform());
  AddPitFloor(0, width);
}

void TrackGap::AddPitFloor(float x, float across) {
  // What falls in comes to rest at the bottom, out of sight, instead of falling for ever.
  engine::BoxCollider& bottom = Owner().AddComponent<engine::BoxCollider>();
  bottom.SetCenter({x, -depth - 0.25f, 0});
  bottom.SetSize({across, 0.5f, length});
}

void TrackGap::OnPhysicsStep() {
  PlayerController* player = runner.Get();
  if (!player) {
    player = Owner().GetRuntime().FindObjectOfType<PlayerController>();
    if (!player) return;
    runner = engine::Ref<PlayerController>(player);
  }
  if (!player->IsInAlive() || player->IsJumping() || player->IsGlidingToFight()) return;
  const engine::Transform* body = player->targetOfMoving.Get();
  if (!body) return;
  const engine::Vector3 feet = body->Position();
  // Only a runner on the surface falls: one still coming down from higher up lands beyond.
  if (feet.y > 0.3f || !Covers(feet.x, feet.z)) return;
  player->CallToFallIntoGap(GetTransform().Position().y - depth);
}
