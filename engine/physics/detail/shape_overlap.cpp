/*
 * Decides whether two placed boxes or spheres overlap by plain arithmetic on their poses and
 * sizes, with no state kept between calls. OverlapInClosedForm reads the two shape types and picks
 * the test: a search for a separating axis for two boxes, a nearest-point distance for a box and a
 * sphere, a centre distance for two spheres. Distances are compared squared where a length is
 * needed, which avoids the square root.
 */
#include "engine/physics/detail/shape_overlap.h"

#include <cmath>

namespace engine::detail {
namespace {

bool BoxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB) {
  // Separating axes of two oriented boxes: the three face normals of each and the nine cross
  // products of their edges. Everything is written in A's frame.
  const btMatrix3x3 rotation = poseA.getBasis().transposeTimes(poseB.getBasis());
  const btVector3 offset = poseA.getBasis().transpose() * (poseB.getOrigin() - poseA.getOrigin());
  // Near-parallel edges give a cross product close to zero; the small bias keeps such an axis from
  // claiming a separation that rounding made up.
  constexpr btScalar kBias = btScalar(1e-6);
  // For parallel boxes the axis of edges 0 and 0 has zero length, so the distance and both radii
  // would be 0 plus rounding noise. The bias lifts the radii slightly above that noise, at the
  // price of counting boxes a hair apart as overlapping.
  btScalar absRotation[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) absRotation[i][j] = std::abs(rotation[i][j]) + kBias;

  // A's face normals. Two aligned boxes with half extents of 1 and centres 2.1 apart along x give
  // 2.1 > 1 + 1, so they are separate; at 2.0 they still touch.
  for (int i = 0; i < 3; ++i) {
    const btScalar ra = halfA[i];
    const btScalar rb = halfB[0] * absRotation[i][0] + halfB[1] * absRotation[i][1] + halfB[2] * absRotation[i][2];
    if (std::abs(offset[i]) > ra + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = halfA[0] * absRotation[0][j] + halfA[1] * absRotation[1][j] + halfA[2] * absRotation[2][j];
    const btScalar rb = halfB[j];
    const btScalar distance = offset[0] * rotation[0][j] + offset[1] * rotation[1][j] + offset[2] * rotation[2][j];
    if (std::abs(distance) > ra + rb) return false;
  }
  // Cross products of A's edge i and B's edge j. The axis has no component along i, so just i1 and
  // i2 appear. It is not normalised: the distance and both radii carry the same factor, which
  // leaves the comparison valid.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = halfA[i1] * absRotation[i2][j] + halfA[i2] * absRotation[i1][j];
      const btScalar rb = halfB[j1] * absRotation[i][j2] + halfB[j2] * absRotation[i][j1];
      const btScalar distance = offset[i2] * rotation[i1][j] - offset[i1] * rotation[i2][j];
      if (std::abs(distance) > ra + rb) return false;
    }
  }
  return true;
}

bool BoxTouchesSphere(const btVector3& half, const btTransform& boxPose, const btVector3& centre, btScalar radius) {
  const btVector3 local = boxPose.invXform(centre);
  btVector3 closest = local;
  // Clamping gives the box point nearest the centre. With a half extent of 1 and a centre at x =
  // 3, that is x = 1, so a radius of 2 just touches. A centre inside the box is its own nearest
  // point, at distance 0.
  for (int i = 0; i < 3; ++i) closest[i] = std::fmax(-half[i], std::fmin(half[i], local[i]));
  return (local - closest).length2() <= radius * radius;
}

}  // namespace

std::optional<bool> OverlapInClosedForm(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                                        const btTransform& poseB) {
  const int kindA = a.getShapeType(), kindB = b.getShapeType();
  if (kindA == BOX_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE) {
    // Bullet keeps a box shrunk by its collision margin; the extents with margin give the full
    // size back.
    return BoxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), poseA,
                        static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), poseB);
  }
  if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE) {
    return BoxTouchesSphere(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), poseA, poseB.getOrigin(),
                            static_cast<const btSphereShape&>(b).getRadius());
  }
  // Overlap is symmetric, so the arguments are swapped. The second call lands in the box and
  // sphere branch above and goes no deeper.
  if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE) return OverlapInClosedForm(b, poseB, a, poseA);
  if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE) {
    const btScalar reach =
        static_cast<const btSphereShape&>(a).getRadius() + static_cast<const btSphereShape&>(b).getRadius();
    return (poseA.getOrigin() - poseB.getOrigin()).length2() <= reach * reach;
  }
  return std::nullopt;
}

}  // namespace engine::detail
