// The push mover: a move takes ten physics steps and ends exactly on its target, pushes given while
// a move is under way add up, a move to the origin is a move like any other, and the follower keeps
// a mover heading for its point until within reach.
#include "game/combat/moving_push_object.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/combat/point_of_target.h"
#include "tests/game/game_fixture.h"
#include "tests/game/physics_scene.h"

using namespace engine;

namespace {

class PushMoverTest : public ::testing::Test, FreshGameState {
 protected:
  PushMoverTest() {
    SceneObject& object = scene.Object("Pushed", {0.5f, 1, 5});
    moved = &object.GetTransform();
    mover = &object.AddComponent<MovingPushObject>();
    mover->currentTransform = moved;
    scene.Steps(1);
  }

  game_test::PhysicsScene scene;
  Transform* moved = nullptr;
  MovingPushObject* mover = nullptr;
};

TEST_F(PushMoverTest, AMoveTakesTenStepsAndEndsExactlyOnItsTarget) {
  mover->MoveByVector({0, 0, 1.2f});
  for (int step = 1; step <= 9; ++step) {
    scene.Steps(1);
    EXPECT_NEAR(moved->Position().z, 5 + 0.12f * static_cast<float>(step), 1e-4f) << "step " << step;
  }
  scene.Steps(1);
  EXPECT_EQ(moved->Position(), Vector3(0.5f, 1, 5) + Vector3(0, 0, 1.2f));
  EXPECT_FALSE(mover->IsMoving());
  EXPECT_EQ(mover->targetPositionVector3, Vector3(0, 0, 0)) << "idle again";
}

TEST_F(PushMoverTest, TwoPushesTwoStepsApartAddUpAndTheSecondStartsWhereTheFirstHadReached) {
  mover->MoveByVector({0, 0, 1.2f});
  scene.Steps(2);
  const Vector3 reached = moved->Position();
  ASSERT_GT(reached.z, 5.1f);
  mover->MoveByVector({0, 0, 1.2f});
  EXPECT_EQ(moved->Position(), reached) << "no jump back to the first move's start";
  scene.Steps(1);
  EXPECT_NEAR(moved->Position().z, reached.z + (7.4f - reached.z) * 0.1f, 1e-4f);
  scene.Steps(9);
  EXPECT_FLOAT_EQ(moved->Position().z, 7.4f);
  EXPECT_EQ(moved->Position().x, 0.5f);
  EXPECT_EQ(moved->Position().y, 1);
  EXPECT_EQ(mover->targetPositionVector3, Vector3(0, 0, 0));
}

TEST_F(PushMoverTest, AMoveToTheOriginEndsThereIdleAndTheNextPushStartsFromWhereTheObjectIs) {
  mover->MoveToPosition({0, 0, 0});
  scene.Steps(10);
  EXPECT_EQ(moved->Position(), Vector3(0, 0, 0));
  EXPECT_FALSE(mover->IsMoving());
  // Something else carries the object off the origin before the next push.
  moved->SetPosition({2, 0, -1});
  mover->MoveByVector({0, 0, 1.2f});
  scene.Steps(10);
  EXPECT_EQ(moved->Position(), Vector3(2, 0, -1) + Vector3(0, 0, 1.2f));
}

TEST_F(PushMoverTest, TheFollowerDrivesTheMoverUntilItIsWithinReachOfThePoint) {
  SceneObject& point = scene.Object("Point", {0.5f, 1, 9});
  auto& follower = mover->Owner().AddComponent<PointOfTarget>();
  follower.pointOfStalking = point.GetTransform();
  follower.movingObj = mover;
  scene.Steps(1);
  EXPECT_TRUE(mover->IsMoving());
  float gap = 4;
  for (int step = 0; step < 20; ++step) {
    scene.Steps(1);
    const float now = 9 - moved->Position().z;
    EXPECT_LT(now, gap) << "closing in, step " << step;
    gap = now;
  }
  while (9 - moved->Position().z > follower.threshholdMagnitude) scene.Steps(1);
  EXPECT_TRUE(mover->IsMoving()) << "the last move sent still runs";
  scene.Steps(10);
  EXPECT_EQ(moved->Position(), Vector3(0.5f, 1, 9)) << "and ends on the point";
  EXPECT_FALSE(mover->IsMoving()) << "within reach nothing sends another";
}

}  // namespace
