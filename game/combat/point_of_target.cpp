/*
 * Each frame, while the owner is farther from the point than the threshold, restarts the mover
 * towards the point's present position.
 */
#include "game/combat/point_of_target.h"

#include "engine/core/scene_object.h"

void PointOfTarget::OnFrame() {
  const engine::Transform* point = pointOfStalking.Get();
  MovingPushObject* mover = movingObj.Get();
  if (!point || !mover) return;
  if (glm::length(Owner().GetTransform().Position() - point->Position()) > threshholdMagnitude)
    mover->MoveToPosition(point->Position());
}
