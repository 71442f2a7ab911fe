/*
 * Adds a small turn to the local rotation on every frame, until the watched body is found
 * non-kinematic and the flag is cleared for good.
 */
#include "game/track/obstacle_spin.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void ObstacleSpin::OnFrame() {
  if (!spinning) return;
  if (const engine::RigidBody* part = stopWhenLoose.Get(); part && !part->IsKinematic()) {
    spinning = false;
    return;
  }
  engine::Transform& transform = GetTransform();
  const float radians = glm::radians(degreesPerSecond * engine::Time::deltaTime);
  // At 180 degrees per second, a 0.02 s frame adds 3.6 degrees.
  transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(radians, engine::Vector3(0, 1, 0)));
}
