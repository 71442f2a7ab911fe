// The movement bodies: input clamping, the position body's smoothing and step, the velocity body's
// push, brake and speed cap, the ground ray of both, flight damping, and the gravity switch.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "game/player/moving_object_positions.h"
#include "game/player/moving_velocity_object.h"
#include "tests/game/game_fixture.h"
#include "tests/game/physics_scene.h"

using namespace engine;
using game_test::kStep;

namespace {

// Each test gets one physics scene through this fixture, and the two helpers put a movement body
// into it with its references wired by hand, because a body whose reference is unset skips its
// work. Tests that run a table of cases with different surroundings build a local PhysicsScene per
// case instead, so no floor or ball of one case is left for the next.
class MovementBodyTest : public ::testing::Test, FreshGameState, public game_test::PhysicsScene {
 protected:
  /// A position body moving its own object, which carries a small ball collider as the runner does.
  MovingObjectPositions& PositionBody(const Vector3& position) {
    SceneObject& runner = Object("Runner", position);
    runner.AddComponent<SphereCollider>().SetRadius(0.1f);
    auto& body = runner.AddComponent<MovingObjectPositions>();
    body.currentTransform = Ref<Transform>(runner.GetTransform());
    return body;
  }
  /// A velocity body on a weightless ball (gravity off, so nothing touches the floor).
  MovingVelocityObject& VelocityBody(const Vector3& position, float mass = 1) {
    RigidBody& ball = Ball("Runner", position, mass);
    auto& body = ball.Owner().AddComponent<MovingVelocityObject>();
    // Both references point at the same ball: stepping and the ground ray go through currentRb,
    // TurnGravity goes through currentRigid.
    body.currentRb = Ref<RigidBody>(ball);
    body.currentRigid = body.currentRb;
    return body;
  }
};

TEST_F(MovementBodyTest, InputIsClampedPerAxis) {
  struct Case {
    Vector3 input;
    Vector2 limit;
    Vector2 stored;
  };
  const Case cases[] = {
      {{1, -1, 5}, {0.14f, 0.14f}, {0.14f, -0.14f}},
      {{0.05f, -0.1f, 0}, {0.14f, 0.14f}, {0.05f, -0.1f}},
      {{-0.3f, 0.3f, 0}, {0.2f, 0.05f}, {-0.2f, 0.05f}},
      {{0.5f, 0.5f, 0}, {0, 0}, {0, 0}},
  };
  MovingObjectPositions& body = PositionBody({0, 5, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "input " << c.input.x << ", " << c.input.y);
    // The limit has to be in place first: SetInputVector clamps as it stores, and the stored value
    // is read back without a step. Each axis is cut to ± its own limit and z is dropped, so (-0.3,
    // 0.3) under (0.2, 0.05) becomes (-0.2, 0.05).
    body.clampLimitMax = c.limit;
    body.SetInputVector(c.input);
    EXPECT_EQ(body.inputedVector, c.stored);
  }
}

TEST_F(MovementBodyTest, PositionBodyGlidesOnItsSmoothedInput) {
  MovingObjectPositions& body = PositionBody({0, 5, 0});
  body.customTransformPosVelocity = {0.1f, 0, 0.5f};
  // Called directly rather than through Steps, so exactly one round of smoothing and moving is
  // measured.
  body.MovingHandler();
  // 10 % of the gap to the zero input closed, times the sideways gain moveSpeed × forceOfMove.x = 1.
  EXPECT_NEAR(body.GetTransform().Position().x, 0.09f, 1e-6f);
  EXPECT_NEAR(body.customTransformPosVelocity.x, 0.09f, 1e-7f);
  EXPECT_NEAR(body.customTransformPosVelocity.z, 0.45f, 1e-7f);
  EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 5) << "never moves vertically";
}

TEST_F(MovementBodyTest, PositionBodySettlesAtTheFullInputPerStepAndNeedsAForwardGain) {
  MovingObjectPositions& body = PositionBody({0, 5, 0});
  body.SetInputVector({1, 1, 0});
  // After 100 rounds of closing 10 % the gap left is 0.14 × 0.9^100, about 4e-6, far inside the
  // 1e-4 tolerance below.
  Steps(100);  // through the physics-step hook
  Vector3 before = body.GetTransform().Position();
  Steps(1);
  Vector3 step = body.GetTransform().Position() - before;
  EXPECT_NEAR(step.x, 0.14f, 1e-4f);
  EXPECT_EQ(step.z, 0) << "forceOfMove.y defaults to 0: no forward motion";

  body.SetForceOfMoveVector({10, 10});
  EXPECT_EQ(body.forceOfMove, Vector3(10, 10, 0));
  before = body.GetTransform().Position();
  // One step is enough for the full forward stride: the input's y was smoothed all along while its
  // gain was 0, so the new gain meets a settled 0.14.
  Steps(1);
  step = body.GetTransform().Position() - before;
  EXPECT_NEAR(step.z, 0.14f, 1e-4f);
}

TEST_F(MovementBodyTest, GroundRayReachesItsLengthDownOnly) {
  // One box of height 1 (top at boxY + 0.5); the ray starts at the body's position, 0.3 long.
  struct Case {
    const char* what;
    float bodyY;
    float boxY;
    bool trigger;
    bool grounded;
  };
  // The box reaches 0.5 above and below boxY: at -0.5 its top is at 0, so the body's height is the
  // distance, 0.25 within the ray and 0.35 beyond it. At boxY 1 the underside is at 0.5, above the
  // body at 0. The trigger is within reach at 0.2 and still does not count as ground.
  const Case cases[] = {
      {"floor 0.25 below", 0.25f, -0.5f, false, true},
      {"floor 0.35 below", 0.35f, -0.5f, false, false},
      {"box only above", 0, 1, false, false},
      {"trigger 0.2 below", 0.2f, -0.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_test::PhysicsScene scene;
    scene.Box("Box", {0, c.boxY, 0}, {40, 1, 40}, c.trigger);

    SceneObject& runner = scene.Object("Runner", {0, c.bodyY, 0});
    runner.AddComponent<SphereCollider>().SetRadius(0.1f);  // its own collider never counts as ground
    auto& positions = runner.AddComponent<MovingObjectPositions>();
    positions.currentTransform = Ref<Transform>(runner.GetTransform());
    EXPECT_EQ(positions.IsGroundedCheck(), c.grounded) << "position body";
    EXPECT_EQ(positions.IsGrounded(), c.grounded);

    // Five units to the side, so neither body lies under the other's ray, yet still over the box,
    // which reaches 20 units each way.
    RigidBody& ball = scene.Ball("Ball", {5, c.bodyY, 0});
    auto& velocity = ball.Owner().AddComponent<MovingVelocityObject>();
    velocity.currentRb = Ref<RigidBody>(ball);
    EXPECT_EQ(velocity.IsGroundedCheck(), c.grounded) << "velocity body";
    EXPECT_EQ(velocity.IsGrounded(), c.grounded);
  }
}

TEST_F(MovementBodyTest, GroundRayFollowsABodyMovedByCodeBeforeTheNextStep) {
  Floor();
  MovingObjectPositions& body = PositionBody({0, 0.2f, 0});
  Steps(1);
  EXPECT_TRUE(body.IsGrounded());
  // No step runs between the move and the check, so the ray has to start from the transform's new
  // position and not from where the body stood at the last step.
  body.GetTransform().SetPosition({0, 2, 0});
  EXPECT_FALSE(body.IsGroundedCheck());
  body.GetTransform().SetPosition({0, 0.2f, 0});
  EXPECT_TRUE(body.IsGroundedCheck());
}

TEST_F(MovementBodyTest, FlightDampingCutsTheStepInTheAirOnlyWhenSet) {
  // Sideways and forward step of each body, grounded and in the air, with and without the flag.
  auto positionStep = [](bool grounded, bool damp) {
    game_test::PhysicsScene scene;
    if (grounded) scene.Floor();
    SceneObject& runner = scene.Object("Runner", {0, 0.2f, 0});
    auto& body = runner.AddComponent<MovingObjectPositions>();
    body.currentTransform = Ref<Transform>(runner.GetTransform());
    body.isBreakingMovingIfFly = damp;
    body.SetForceOfMoveVector({10, 10});
    // Starting the smoothed input at the clamped value of (1, 1) leaves no gap to close, so a
    // single MovingHandler call makes the full step and the comparison is free of smoothing.
    body.customTransformPosVelocity = {0.14f, 0.14f, 0};
    body.SetInputVector({1, 1, 0});
    body.MovingHandler();
    const Vector3 moved = runner.GetTransform().Position() - Vector3(0, 0.2f, 0);
    return Vector2(moved.x, moved.z);
  };
  auto velocityStep = [](bool grounded, bool damp) {
    game_test::PhysicsScene scene;
    if (grounded) scene.Floor();
    RigidBody& ball = scene.Ball("Runner", {0, 0.2f, 0});
    auto& body = ball.Owner().AddComponent<MovingVelocityObject>();
    body.currentRb = Ref<RigidBody>(ball);
    body.isBreakingMovingIfFly = damp;
    body.SetForceOfMoveVector({10, 10});
    body.SetInputVector({1, 1, 0});
    scene.Steps(1);  // the push acts over the step it was added before
    const Vector3 v = ball.Velocity();
    return Vector2(v.x, v.z);
  };
  // The lambdas capture nothing, which is what lets them convert to this plain function pointer.
  struct Body {
    const char* name;
    Vector2 (*step)(bool, bool);
  };
  for (const Body& body : {Body{"position", positionStep}, Body{"velocity", velocityStep}}) {
    SCOPED_TRACE(body.name);
    // Grounded with the flag set is the reference for both comparisons: the air step with the flag
    // must be a fifth of it, the air step without the flag equal to it. The asserts keep two zero
    // steps from passing as 0.2 × 0.
    const Vector2 ground = body.step(true, true);
    ASSERT_GT(ground.x, 0);
    ASSERT_GT(ground.y, 0);
    const Vector2 air = body.step(false, true);
    EXPECT_NEAR(air.x, 0.2f * ground.x, 1e-6f);
    EXPECT_NEAR(air.y, 0.2f * ground.y, 1e-6f);
    EXPECT_EQ(body.step(false, false), ground) << "without the flag air and ground are alike";
  }
}

TEST_F(MovementBodyTest, VelocityBodyBrakesWheneverTheInputIsShort) {
  struct Case {
    const char* what;
    Vector3 input;
    float threshold;
    bool brakes;
  };
  // The length of the stored input decides, not the single axes: (1, 1) is clamped to (0.14,
  // 0.14), whose length of about 0.198 is below 0.2 but above 0.19. The last case shows that an
  // input equal to the threshold still brakes.
  const Case cases[] = {
      {"no input", {0, 0, 0}, 0.2f, true},
      {"the longest default input is 0.198", {1, 1, 0}, 0.2f, true},
      {"input above the threshold", {1, 1, 0}, 0.19f, false},
      {"input exactly at the threshold", {0.14f, 0, 0}, 0.14f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_test::PhysicsScene scene;
    RigidBody& ball = scene.Ball("Runner", {0, 5, 0}, 2);
    auto& body = ball.Owner().AddComponent<MovingVelocityObject>();
    body.currentRb = Ref<RigidBody>(ball);
    body.minThreshholdInputed = c.threshold;
    body.SetForceOfMoveVector({0, 0});  // no push: only the brake changes the velocity
    body.SetInputVector(c.input);
    ball.SetVelocity({0, 0, 2});
    scene.Steps(1);
    // Brake force -0.5 × v on 2 kg over one step: v × (1 - 0.5 / 2 × 0.02).
    EXPECT_NEAR(ball.Velocity().z, c.brakes ? 2 * (1 - 0.25f * kStep) : 2, 1e-5f);
  }
}

TEST_F(MovementBodyTest, VelocityBodyCapsItsSpeedKeepingTheDirection) {
  MovingVelocityObject& body = VelocityBody({0, 5, 0});
  RigidBody& ball = *body.currentRb;
  ball.SetVelocity({6, 0, 8});
  // The cap rewrites the velocity within the call, with no step needed: (6, 0, 8) is 10 long and
  // the default cap is 3, so it becomes (1.8, 0, 2.4) and x / z stays 0.75.
  body.MovingHandler();
  EXPECT_NEAR(glm::length(ball.Velocity()), 3, 1e-5f);
  EXPECT_NEAR(ball.Velocity().x / ball.Velocity().z, 0.75f, 1e-5f);

  ball.SetVelocity({0, 1, 1});
  body.ClampMagnitude(3);
  EXPECT_EQ(ball.Velocity(), Vector3(0, 1, 1)) << "slower than the cap: untouched";
  body.ClampMagnitude(-1);
  EXPECT_EQ(ball.Velocity(), Vector3(0, 0, 0)) << "a negative cap stops the body rather than reversing it";
}

TEST_F(MovementBodyTest, TurnGravityOffThenOnHandsTheBodyBackToPhysics) {
  for (bool kinematic : {false, true}) {
    for (bool gravity : {false, true}) {
      SCOPED_TRACE(testing::Message() << "kinematic " << kinematic << ", gravity " << gravity);
      game_test::PhysicsScene scene;
      // The lambda only scopes the set-up. The component belongs to an object of the scene, so the
      // returned reference outlives the lambda.
      MovingVelocityObject& body = [&]() -> MovingVelocityObject& {
        RigidBody& ball = scene.Ball("Runner", {0, 5, 0}, 1, gravity);
        ball.SetIsKinematic(kinematic);
        auto& moving = ball.Owner().AddComponent<MovingVelocityObject>();
        moving.currentRigid = Ref<RigidBody>(ball);
        return moving;
      }();
      RigidBody& ball = *body.currentRigid;
      scene.Steps(5);
      body.TurnGravity(false);
      EXPECT_TRUE(ball.IsKinematic());
      EXPECT_FALSE(ball.UseGravity());
      // Read after the switch. A ball that started dynamic with gravity has been falling for five
      // steps by then, so the switch has to stop a moving body too.
      const float frozenAt = ball.Position().y;
      scene.Steps(5);
      EXPECT_FLOAT_EQ(ball.Position().y, frozenAt) << "frozen against physics";

      // Switching on does not restore the earlier state: a ball that began kinematic or without
      // gravity also comes back dynamic and falling.
      body.TurnGravity(true);
      EXPECT_FALSE(ball.IsKinematic());
      EXPECT_TRUE(ball.UseGravity());
      scene.Steps(5);
      EXPECT_LT(ball.Position().y, frozenAt) << "falls again";
    }
  }
}

}  // namespace
