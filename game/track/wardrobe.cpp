/*
 * Overrides the contact handler with an empty one and, on the first frame, derives the world scale
 * and hiding points from placeOfHide. These are snapshots: moving the spot later does not update
 * them.
 */
#include "game/track/wardrobe.h"

void Wardrobe::ToCommunicate(engine::Collider& _other) { (void)_other; }

void Wardrobe::OnFirstFrame() {
  InitialLossyScales();
  ConvertFromLocalToWorldPosition();
}

void Wardrobe::InitialLossyScales() {
  if (const engine::Transform* place = required.Get(placeOfHide, *this, "placeOfHide"))
    lossyScales = place->LossyScale();
}

void Wardrobe::ConvertFromLocalToWorldPosition() {
  const engine::Transform* place = required.Get(placeOfHide, *this, "placeOfHide");
  if (!place) return;
  const engine::Vector3 origin = place->Position();
  // Clearing first makes a repeated call rebuild the list instead of appending to it.
  worldPositionOfKinematic.clear();
  for (const engine::Vector3& offset : positionOfKinematic) worldPositionOfKinematic.push_back(origin + offset);
}
