// Exact overlap tests of placed boxes and spheres, the shapes of nearly every trigger and body in the
// game. The trigger pass runs one test per overlapping pair and step; in closed form a box pair costs
// a few dozen multiplications, where Bullet's closest points (GJK, then EPA once the shapes
// penetrate) cost far more, and a level keeps hundreds of such pairs (a trigger over a stack of
// resting boxes, loose pieces lying in a zone).
#pragma once

#include <btBulletCollisionCommon.h>

#include <optional>

namespace engine::detail {

/// Whether two placed shapes overlap, touching included; nullopt for pairs other than box–box,
/// box–sphere and sphere–sphere (capsules), which the caller tests with Bullet's closest points.
std::optional<bool> OverlapInClosedForm(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                                        const btTransform& poseB);

}  // namespace engine::detail
