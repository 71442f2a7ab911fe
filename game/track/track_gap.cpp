#include "game/track/track_gap.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/art/track.h"
#include "game/art/track_strip.h"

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
    const float stripX = strip->GetTransform().Position().x, halfWidth = strip->width * 0.5f;
    look.openLeft = x0 <= stripX - halfWidth + 1e-3f;
    look.openRight = x1 >= stripX + halfWidth - 1e-3f;
    // The pit is as wide as the hole the strip has: no wider than the strip.
    const float left = std::max(x0, stripX - halfWidth), right = std::min(x1, stripX + halfWidth);
    look.width = right - left;
    art::BuildPit(Owner().GetRuntime(), look, &GetTransform()).GetTransform().SetLocalPosition(
        {(left + right) * 0.5f - centre.x, 0, 0});
    return;
  }
  art::BuildPit(Owner().GetRuntime(), look, &GetTransform());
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
