// The closed-form overlap of boxes and spheres: the cases that only one separating axis tells apart,
// touching counted as overlapping, and agreement with Bullet's closest points on random placements
// clear of the touching boundary.
#include "engine/physics/detail/shape_overlap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using engine::detail::OverlapInClosedForm;

btTransform Pose(btVector3 at, btVector3 eulerZYX = {0, 0, 0}) {
  btQuaternion rotation;
  rotation.setEulerZYX(eulerZYX.z(), eulerZYX.y(), eulerZYX.x());
  return btTransform(rotation, at);
}

constexpr btScalar kQuarter = SIMD_PI / 4;

TEST(ShapeOverlapTest, EachSeparatingAxisAndTouchingFaces) {
  const btBoxShape unit(btVector3(0.5, 0.5, 0.5));
  const btBoxShape slab(btVector3(2, 0.1, 0.1));
  const btSphereShape ball(0.5);
  struct Case {
    const char* what;
    const btCollisionShape* a;
    btTransform poseA;
    const btCollisionShape* b;
    btTransform poseB;
    bool overlap;
  };
  const Case cases[] = {
      {"faces apart on A's axis", &unit, Pose({0, 0, 0}), &unit, Pose({1.01, 0, 0}), false},
      {"faces touching count", &unit, Pose({0, 0, 0}), &unit, Pose({1, 0, 0}), true},
      {"inside", &unit, Pose({0, 0, 0}), &unit, Pose({0.3, 0.2, 0.1}), true},
      // B turned 45° about z: its edge reaches 0.707 towards A, so only B's face axis separates.
      {"diamond's corner clear", &unit, Pose({0, 0, 0}), &unit, Pose({1.15, 0.6, 0}, {0, 0, kQuarter}), false},
      {"diamond's corner in", &unit, Pose({0, 0, 0}), &unit, Pose({1.1, 0, 0}, {0, 0, kQuarter}), true},
      // Two thin bars crossed at right angles, one above the other: only an edge-edge axis (y) splits
      // them while every face axis of both sees an overlap.
      {"crossed bars apart", &slab, Pose({0, 0, 0}, {0, kQuarter, 0}), &slab, Pose({0, 0.25, 0}, {0, -kQuarter, 0}),
       false},
      {"crossed bars touching", &slab, Pose({0, 0, 0}, {0, kQuarter, 0}), &slab, Pose({0, 0.2, 0}, {0, -kQuarter, 0}),
       true},
      {"ball by a corner, inside the bounds", &unit, Pose({0, 0, 0}), &ball, Pose({0.8, 0.8, 0.8}), false},
      {"ball on a face", &unit, Pose({0, 0, 0}), &ball, Pose({0, 0.99, 0}), true},
      {"ball first", &ball, Pose({0, 0.99, 0}), &unit, Pose({0, 0, 0}), true},
      {"balls touching", &ball, Pose({0, 0, 0}), &ball, Pose({1, 0, 0}), true},
      {"balls apart", &ball, Pose({0, 0, 0}), &ball, Pose({0, 0, 1.01}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<bool> overlap = OverlapInClosedForm(*c.a, c.poseA, *c.b, c.poseB);
    ASSERT_TRUE(overlap.has_value());
    EXPECT_EQ(*overlap, c.overlap);
  }
  const btCapsuleShape pill(0.5, 1);
  EXPECT_FALSE(OverlapInClosedForm(unit, Pose({0, 0, 0}), pill, Pose({0, 0, 0})).has_value())
      << "capsules are left to the closest points";
}

// Bullet's closest points between two placed shapes: the signed distance (negative when they
// penetrate), or a large value when the algorithm reports nothing.
class ClosestPoints : public btManifoldResult {
 public:
  using btManifoldResult::btManifoldResult;
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    distance = std::fmin(distance, depth);
  }
  btScalar distance = BT_LARGE_FLOAT;
};

TEST(ShapeOverlapTest, AgreesWithBulletsClosestPointsAwayFromTheTouchingBoundary) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDispatcherInfo info;
  std::mt19937 random(20261222);
  std::uniform_real_distribution<btScalar> size(0.1f, 2), place(-2, 2), angle(-SIMD_PI, SIMD_PI);
  int compared = 0, overlapping = 0;
  for (int i = 0; i < 4000; ++i) {
    std::unique_ptr<btCollisionShape> shapes[2];
    for (auto& shape : shapes) {
      if (random() % 3 == 0) {
        shape = std::make_unique<btSphereShape>(size(random) / 2);
      } else {
        shape = std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)) / 2);
        // Bullet rounds a box's edges and corners by its margin; nearly sharp, it is the box itself.
        shape->setMargin(btScalar(1e-3));
      }
    }
    const btTransform poseA =
        Pose({place(random), place(random), place(random)}, {angle(random), angle(random), angle(random)});
    const btTransform poseB =
        Pose({place(random), place(random), place(random)}, {angle(random), angle(random), angle(random)});
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(shapes[0].get());
    objectB.setCollisionShape(shapes[1].get());
    btCollisionObjectWrapper wrapA(nullptr, shapes[0].get(), &objectA, poseA, -1, -1);
    btCollisionObjectWrapper wrapB(nullptr, shapes[1].get(), &objectB, poseB, -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    ASSERT_NE(algorithm, nullptr);
    ClosestPoints result(&wrapA, &wrapB);
    algorithm->processCollision(&wrapA, &wrapB, info, &result);
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    // Bullet's iterative answer and its remaining rounding are good to a few millimetres; nearer the
    // boundary either answer is right.
    if (result.distance == BT_LARGE_FLOAT || std::abs(result.distance) < btScalar(4e-3)) continue;
    const std::optional<bool> closed = OverlapInClosedForm(*shapes[0], poseA, *shapes[1], poseB);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(*closed, result.distance < 0) << "case " << i << ", Bullet's distance " << result.distance;
    ++compared;
    overlapping += result.distance < 0 ? 1 : 0;
  }
  // Both outcomes must be well represented for the comparison to mean anything.
  EXPECT_GT(overlapping, compared / 10);
  EXPECT_LT(overlapping, compared - compared / 10);
}

}  // namespace
