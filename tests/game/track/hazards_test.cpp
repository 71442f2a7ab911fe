// The hazards as the game's own prefabs place them, met by the game's own runner: walls that kill or
// burst, spinning bars that always hurt and break only under a survivor, bystanders thrown by the
// legs, jump pads that replace a jump under way, flame zones that hurt while they burn, and a wardrobe
// that ignores the runner; and the spinner that turns a bar until its parts come loose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_image.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/virtual_camera.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/taptic.h"
#include "game/player/character_player.h"
#include "game/player/player_controller.h"
#include "game/track/custom_ragdoll.h"
#include "game/track/flameflower.h"
#include "game/track/jumping_node.h"
#include "game/track/npc_interact_obj.h"
#include "game/track/obstacle_rotate.h"
#include "game/track/obstacle_spin.h"
#include "game/track/wall_interact.h"
#include "game/track/wardrobe.h"
#include "tests/game/track/hazard_run.h"

using namespace engine;
using game_test::kStep;

namespace {
using hazard_run::HazardRun;

// Runs one shipped hazard prefab at a time against the runner of a HazardRun and checks what the
// contact does to both sides. A case fetches its components after the scene has loaded and, where
// the runner has to move, calls Run and steps until the hazard reports IsUsed. StepUntil returns
// in the very step in which its condition first holds, so effects of the contact itself are
// checked before more steps are made, and delayed ones after. Outcome rows pair a leg length with
// the expected survival, which then picks the expected values. The spinner's own test needs no
// runner and builds a small physics scene instead.
struct Outcome {
  const char* what;
  float legs;
  bool survives;
};

// The contact and the burst are checked apart. A survivor's pulse and shake belong to the burst,
// while a killed runner's pulse belongs to the contact, so both rows end with one pulse but get it
// at different times.
TEST(HazardsTest, AWallBurstsAFifthOfASecondAfterASurvivorsKickAndStaysWholeUnderARunnerItKills) {
  const Outcome cases[] = {{"legs 0.5 survive 0.2", 0.5f, true}, {"legs 0 die of 0.2", 0, false}};
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRun run(R"({"prefab": "prefabs/track/brick_wall.json", "position": [0, 0, 3]})", c.legs);
    auto& wall = run.Get<WallInteract>("Brick Wall");
    auto& bricks = run.Get<CustomRagdoll>("Brick Wall/Bricks");
    // Guards the checks below: AllKinematic and NoneKinematic both return true for an empty list,
    // so a ragdoll that lost its bricks would pass as whole and as burst.
    ASSERT_EQ(bricks.rigidBodiesComponents.size(), 20u);
    // Read before the run starts, as the contact itself may already take its cost from the legs.
    const float legsBefore = run.player->GetValueOfLegs();
    run.Run();
    ASSERT_TRUE(run.StepUntil([&] { return wall.IsUsed(); }));
    const float contactAt = Time::time;
    EXPECT_EQ(run.player->IsInAlive(), c.survives);
    EXPECT_EQ(run.Requests("IsRunKickForward"), c.survives ? 1 : 0) << "only a survivor kicks";
    // Flashed reads the overlay's alpha, which starts at 0, so the flash gets two steps to become
    // visible. That is still far short of the burst, so the bricks must be whole here.
    run.Steps(2);
    EXPECT_EQ(run.Flashed(), !c.survives) << "the flash is for a fatal hit only";
    EXPECT_EQ(run.Slowed(), !c.survives);
    EXPECT_EQ(run.MediumPulses(), c.survives ? 0 : 1);
    EXPECT_TRUE(HazardRun::AllKinematic(bricks)) << "nothing bursts at the contact";

    // Sixty steps of 0.02 s are 1.2 s, six times the wall's delay. With a killed runner the whole
    // limit passes and the result is false, so the checks in the else branch look at a wall that
    // has had ample time to burst.
    const bool burst = run.StepUntil([&] { return HazardRun::NoneKinematic(bricks); }, 60);
    EXPECT_EQ(burst, c.survives);
    if (c.survives) {
      // The burst can be seen at whole steps only, hence a tolerance of one and a half steps: with
      // steps of 0.02 s, anything from 0.17 to 0.23 s passes.
      EXPECT_NEAR(Time::time - contactAt, 0.2f, kStep * 1.5f) << "timeDelay after the contact";
      EXPECT_EQ(run.MediumPulses(), 1);
      EXPECT_FLOAT_EQ(run.follow->amplitudeGain, 8) << "a shake of coefficient 1";
      // Only the signs of the velocities are checked, as bricks at different places fly
      // differently. The runner moves towards +z, so a positive z means away from it.
      for (const auto& brick : bricks.rigidBodiesComponents) {
        EXPECT_TRUE(brick->UseGravity());
        EXPECT_GT(brick->Velocity().z, 0) << brick->Owner().Name() << " flies away from the runner";
        EXPECT_GT(brick->Velocity().y, 0) << brick->Owner().Name();
      }
      EXPECT_LT(run.player->GetValueOfLegs(), legsBefore) << "surviving still costs leg length";
    } else {
      EXPECT_TRUE(HazardRun::AllKinematic(bricks)) << "a wall that kills stays whole";
      EXPECT_EQ(run.follow->amplitudeGain, 0);
      EXPECT_EQ(run.MediumPulses(), 1) << "only the hit's own pulse";
    }
  }
}

// Surviving the contact starts the wait, but the burst also depends on the runner still being
// alive when the wait ends. The kick is asked for at the contact and is therefore expected even
// though no burst follows.
TEST(HazardsTest, AWallStaysWholeAndQuietWhenTheRunnerDiesBeforeItsBurst) {
  HazardRun run(R"({"prefab": "prefabs/track/brick_wall.json", "position": [0, 0, 3]})", 0.5f);
  auto& wall = run.Get<WallInteract>("Brick Wall");
  auto& bricks = run.Get<CustomRagdoll>("Brick Wall/Bricks");
  auto& burstFx = run.Get<ParticleSystem>("Brick Wall/Burst Fx");
  run.Run();
  ASSERT_TRUE(run.StepUntil([&] { return wall.IsUsed(); }));
  ASSERT_TRUE(run.player->IsInAlive());
  EXPECT_EQ(run.Requests("IsRunKickForward"), 1);
  // Three steps are 0.06 s, well inside the 0.2 s the wall waits, so the death falls between
  // contact and burst.
  run.Steps(3);
  // Something else kills the runner while the wall waits.
  ASSERT_TRUE(run.player->CallCheckToDie(5));
  // Brings the time since the contact to 33 steps, about 0.66 s, so a burst that was merely late
  // would show up here.
  run.Steps(30);
  EXPECT_TRUE(HazardRun::AllKinematic(bricks));
  EXPECT_FALSE(burstFx.IsPlaying()) << "not even the delayed effect";
  EXPECT_EQ(run.follow->amplitudeGain, 0);
  // A survivor's pulse comes with the burst, and a death through CallCheckToDie adds none of its
  // own, so the count stays at 0.
  EXPECT_EQ(run.MediumPulses(), 0);
}

// Unlike the wall, the bar has no delay: the break, the slowing and the pulse are all checked in
// the step of the contact, before any further step.
TEST(HazardsTest, ASpinningBarAlwaysHurtsAndSlowsAndBreaksAtOnceOnlyUnderASurvivor) {
  const Outcome cases[] = {{"legs 0.5 survive 0.3", 0.5f, true}, {"legs 0.1 die of 0.3", 0.1f, false}};
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRun run(R"({"prefab": "prefabs/track/spinning_bar.json", "position": [0, 0, 3]})", c.legs);
    auto& bar = run.Get<ObstacleRotate>("Spinning Bar");
    auto& parts = run.Get<CustomRagdoll>("Spinning Bar/Spinner");
    auto& spin = run.Get<ObstacleSpin>("Spinning Bar/Spinner");
    // Not normalised, so the distance to the push target is part of the strength of the throw. It
    // is taken before the run, while the spinner and its target stand as placed.
    const Vector3 direction =
        run.Find("Spinning Bar/Push Target")->GetTransform().Position() - parts.GetTransform().Position();
    const Quaternion turnedBefore = parts.GetTransform().Rotation();
    run.Run();
    ASSERT_TRUE(run.StepUntil([&] { return bar.IsUsed(); }));
    EXPECT_NE(parts.GetTransform().Rotation(), turnedBefore) << "the bar turns until it is hit";
    EXPECT_TRUE(run.Slowed()) << "whatever the outcome";
    EXPECT_EQ(run.MediumPulses(), 1);
    EXPECT_EQ(run.player->IsInAlive(), c.survives);
    if (c.survives) {
      // Broken in the contact itself: no physics step has run since the throw.
      for (const auto& part : parts.rigidBodiesComponents) {
        SCOPED_TRACE(part->Owner().Name());
        EXPECT_FALSE(part->IsKinematic());
        // The throw is an impulse, so the velocity is divided by the mass: a part gets direction
        // times 1.2 times 4, which is 4.8 / mass along each axis. The small tolerance holds only
        // while gravity and collisions have had no step to change it.
        const Vector3 expected = direction * (1 + 0.2f) * 4.0f / part->Mass();
        EXPECT_NEAR(part->Velocity().x, expected.x, 1e-3f);
        EXPECT_NEAR(part->Velocity().y, expected.y, 1e-3f);
        EXPECT_NEAR(part->Velocity().z, expected.z, 1e-3f);
      }
    } else {
      EXPECT_TRUE(HazardRun::AllKinematic(parts));
    }
    run.Steps(2);
    EXPECT_TRUE(run.Flashed()) << "whatever the outcome";
    // Taken two steps after the hit, so that a last bit of turning around the contact does not
    // count as the bar going on. The comparison below then covers the following 30 steps.
    const Quaternion turnedAfterHit = parts.GetTransform().Rotation();
    run.Steps(30);
    EXPECT_EQ(spin.IsSpinning(), !c.survives);
    EXPECT_EQ(parts.GetTransform().Rotation() != turnedAfterHit, !c.survives)
        << "a broken bar stops turning; a whole one goes on";
    if (!c.survives) {
      EXPECT_TRUE(HazardRun::AllKinematic(parts)) << "a bar that kills stays whole";
    }
  }
}

// A bar covers the lane it is placed in and no more: lanes are 1.5 either side of the middle, and a
// runner steers out to 2.6, which is 1.1 from its lane's centre.
TEST(HazardsTest, ASpinningBarHurtsAcrossItsOwnLaneOnly) {
  struct Case {
    const char* where;
    float barX;  // the runner runs straight along x 0
    bool hurts;
  };
  // Only the sideways distance matters, so the bar is moved and the runner stays on x 0: a bar at
  // -1.1 has the runner 1.1 to its right. A distance of 1.1 must hit and 1.5 must miss, so the
  // reach has to end between the two. The last row, 3.0, is the distance between the lane centres
  // at -1.5 and 1.5.
  const Case cases[] = {
      {"the runner in the middle of the bar's lane", 0, true},
      {"the runner at the outer edge of the bar's lane", -1.1f, true},
      {"the runner on the inner side of the bar's lane", 1.1f, true},
      {"the runner in the middle of the track, the bar in the left lane", -1.5f, false},
      {"the runner in the middle of the track, the bar in the right lane", 1.5f, false},
      {"the runner in the other lane", 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // std::to_string writes plain decimals, such as -1.100000, which JSON accepts as a number.
    HazardRun run(
        R"({"prefab": "prefabs/track/spinning_bar.json", "position": [)" + std::to_string(c.barX) + ", 0, 3]}", 0.5f);
    auto& bar = run.Get<ObstacleRotate>("Spinning Bar");
    run.Run();
    // Waits for a place and not for IsUsed, which a missed bar never sets. The bar stands at z 3,
    // so at z 5 the meeting is over either way; legs of 0.5 let a runner that was hit survive and
    // get there.
    ASSERT_TRUE(run.StepUntil([&] { return run.player->GetTransform().Position().z > 5; }));
    EXPECT_EQ(bar.IsUsed(), c.hurts);
    EXPECT_EQ(run.MediumPulses(), c.hurts ? 1 : 0);
  }
}

TEST(HazardsTest, ABystanderIsKickedAtOnceAndThrownAFifthOfASecondLaterByTheLegsEvenAtZero) {
  // The coefficient is 0.2 plus the legs, with legs below 0 counted as 0. Legs of 1 give 1.2; legs
  // of -0.4 would give -0.2 without that floor and turn the push round, but give 0.2 with it.
  struct Case {
    float legs;
    float coefficient;  // of the straight push
  };
  // Legs shorter than at the start throw as legs of 0: never back towards the runner.
  const Case cases[] = {{0, 0.2f}, {1, 1.2f}, {-0.4f, 0.2f}};
  for (const Case& c : cases) {
    const float legs = c.legs;
    SCOPED_TRACE(testing::Message() << "legs " << legs);
    HazardRun run(R"({"prefab": "prefabs/track/bystander.json", "position": [0, 0, 3]})", legs);
    auto& bystander = run.Get<NpcInteractObj>("Bystander");
    auto& figure = run.Get<CustomRagdoll>("Bystander/Figure");
    RigidBody& body = *figure.rigidBodiesComponents[0];
    // Measured while the figure still stands as placed, and kept at its full length, since the
    // distance to the target scales the push.
    const Vector3 direction =
        run.Find("Bystander/Push Target")->GetTransform().Position() - figure.GetTransform().Position();
    run.Run();
    ASSERT_TRUE(run.StepUntil([&] { return bystander.IsUsed(); }));
    const float contactAt = Time::time;
    // The kick belongs to the contact, and the body must still be kinematic then. The throw
    // follows only after the delay.
    EXPECT_EQ(run.Requests("IsRunKickRound"), 1);
    EXPECT_TRUE(body.IsKinematic());

    ASSERT_TRUE(run.StepUntil([&] { return !body.IsKinematic(); }, 60));
    EXPECT_NEAR(Time::time - contactAt, 0.2f, kStep * 1.5f);
    // Thrown after the frame's physics steps: the velocity is the impulse alone.
    ASSERT_NEAR(run.player->GetValueOfLegs(), legs, 1e-4f);
    // With legs of 1 this is direction times 1.2 times 10 over the mass, or 12 / mass along each
    // axis. The check above makes sure the legs still have the length the coefficient was worked
    // out for.
    const Vector3 expected = direction * c.coefficient * 10.0f / body.Mass();
    EXPECT_NEAR(body.Velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, expected.y, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, expected.z, 1e-3f);
    EXPECT_FALSE(run.Get<Animator>("Bystander/Figure").IsEnabled());
    EXPECT_EQ(run.MediumPulses(), 1);
    EXPECT_FLOAT_EQ(run.follow->amplitudeGain, 8);
    EXPECT_FALSE(run.Slowed()) << "a bystander costs nothing";
    EXPECT_FALSE(run.Flashed());
    EXPECT_TRUE(run.player->IsInAlive());
    EXPECT_NEAR(run.player->GetValueOfLegs(), legs, 1e-4f);
  }
}

// A pad must take over from a jump under way: were the second touch ignored, the runner would
// finish the first arc on the ground, short of the second pad's landing point.
TEST(HazardsTest, ASecondJumpPadTouchedInTheAirRestartsTheJumpAlongItsOwnArc) {
  // The first pad's arc passes through the second, raised two units, near its top.
  HazardRun run(R"({"prefab": "prefabs/track/jump_pad.json", "name": "Pad A", "position": [0, 0, 3]},
                   {"prefab": "prefabs/track/jump_pad.json", "name": "Pad B", "position": [0, 2, 7.6]})",
                0);
  auto& padA = run.Get<JumpingNode>("Pad A");
  auto& padB = run.Get<JumpingNode>("Pad B");
  auto& cameras = run.Get<CamerasController>("Cameras");
  VirtualCamera* jumpCamera = &run.Get<VirtualCamera>("Cameras/Jump");
  run.Run();
  ASSERT_TRUE(run.StepUntil([&] { return padA.IsUsed(); }));
  EXPECT_TRUE(run.player->IsJumping());
  EXPECT_EQ(cameras.currentCamera(), jumpCamera);
  EXPECT_FLOAT_EQ(run.jump->amplitudeGain, 8) << "the shake goes to the camera made live";

  ASSERT_TRUE(run.StepUntil([&] { return padB.IsUsed(); }));
  // Read in the step in which pad B is touched. The height shows that the runner met the raised
  // pad in flight and did not pass beneath it.
  const Vector3 restartedAt = run.player->GetTransform().Position();
  EXPECT_GT(restartedAt.y, 1.5f) << "in the air";
  float highest = 0;
  ASSERT_TRUE(run.StepUntil(
      [&] {
        // StepUntil calls this after every step, so the peak is gathered while waiting. The height
        // is taken before the jump is tested for its end, so the landing step counts as well.
        highest = std::max(highest, run.player->GetTransform().Position().y);
        return !run.player->IsJumping();
      },
      200));
  const Vector3 landed = run.player->GetTransform().Position();
  // Pad B's arc: from (0, 2, 6.8) to (0, 2, 17.6), 2.5 above that line; pad A's would have ended at
  // z 13 on the ground.
  EXPECT_NEAR(highest, 4.5f, 0.05f);
  // The jump ends where the arc ends, at the height of pad B, and not at ground level.
  EXPECT_NEAR(landed.y, 2, 0.1f);
  // The arc begins 0.8 before its pad and is 10.8 long: 7.6 - 0.8 + 10.8 = 17.6. The same sum for
  // pad A at z 3 gives 13, far outside the tolerance.
  EXPECT_NEAR(landed.z, 17.6f, 0.3f);
}

// The placement overrides one field of the prefab's JumpingNode. The jump itself must be
// unaffected, and the shake must go to the follow camera, since that one stays live.
TEST(HazardsTest, AJumpPadCanLeaveTheFollowCameraLive) {
  HazardRun run(R"({"prefab": "prefabs/track/jump_pad.json", "position": [0, 0, 3],
                    "components": {"JumpingNode": {"IsShowJumpCamera": false}}})",
                0);
  auto& pad = run.Get<JumpingNode>("Jump Pad");
  VirtualCamera* followCamera = &run.Get<VirtualCamera>("Cameras/Follow");
  run.Run();
  ASSERT_TRUE(run.StepUntil([&] { return pad.IsUsed(); }));
  EXPECT_TRUE(run.player->IsJumping());
  EXPECT_EQ(run.Get<CamerasController>("Cameras").currentCamera(), followCamera);
  EXPECT_FLOAT_EQ(run.follow->amplitudeGain, 8);
}

// Run is never called: the trap is placed at the origin, where the runner already stands. The hit
// therefore cannot depend on the runner moving into the zone.
TEST(HazardsTest, AFlameTrapHurtsARunnerStandingInItsZoneOnlyOnceItBurns) {
  const Outcome cases[] = {{"legs 0.5 survive 0.3", 0.5f, true}, {"legs 0 die of 0.3", 0, false}};
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRun run(R"({"prefab": "prefabs/track/flame_trap.json", "position": [0, 0, 0]})", c.legs);
    auto& trap = run.Get<Flameflower>("Flame Trap");
    // The flame's timing and the hurting are two components on the same object: Flameflower tells
    // when it burns, ObstacleRotate whether it has hit.
    auto& hit = run.Get<ObstacleRotate>("Flame Trap");
    auto& cinders = run.Get<CustomRagdoll>("Flame Trap/Cinders");
    // Until the first burn (0.2 s at the earliest after the first frame) the runner stands in the
    // cold zone unharmed.
    EXPECT_FALSE(hit.IsUsed());
    ASSERT_TRUE(run.StepUntil([&] { return trap.currentState; }, 100));
    run.Steps(1);
    EXPECT_TRUE(hit.IsUsed()) << "the zone catches the runner inside it as it lights";
    run.Steps(2);
    EXPECT_TRUE(run.Flashed());
    EXPECT_TRUE(run.Slowed());
    EXPECT_EQ(run.player->IsInAlive(), c.survives);
    EXPECT_EQ(HazardRun::NoneKinematic(cinders), c.survives) << "a survivor kicks the cinders away";
  }
}

TEST(HazardsTest, TouchingAWardrobeChangesNothingAndItsHidingSpotsAreShiftedOnly) {
  // Turned and scaled: the hiding spots follow the hiding place's position, not its turn or scale.
  HazardRun run(R"({"prefab": "prefabs/track/wardrobe.json", "position": [0, 0, 3], "rotation": [0, 90, 0],
                    "scale": [2, 2, 2]})",
                0.5f);
  auto& wardrobe = run.Get<Wardrobe>("Wardrobe");
  const Vector3 place = run.Find("Wardrobe/Hiding Place")->GetTransform().Position();
  EXPECT_NEAR(place.y, 0.2f, 1e-5f);
  ASSERT_EQ(wardrobe.worldPositionOfKinematic.size(), 2u);
  // The shifts are along world x and unscaled. Had they followed the wardrobe's quarter turn they
  // would lie along z, and its scale of 2 would make them 0.5 instead of 0.25.
  const Vector3 expected[] = {place + Vector3(-0.25f, 0, 0), place + Vector3(0.25f, 0, 0)};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(wardrobe.worldPositionOfKinematic[i].x, expected[i].x, 1e-5f);
    EXPECT_NEAR(wardrobe.worldPositionOfKinematic[i].y, expected[i].y, 1e-5f);
    EXPECT_NEAR(wardrobe.worldPositionOfKinematic[i].z, expected[i].z, 1e-5f);
  }
  EXPECT_NEAR(wardrobe.lossyScales.x, 2, 1e-5f);
  EXPECT_NEAR(wardrobe.lossyScales.z, 2, 1e-5f);

  const float legsBefore = run.player->GetValueOfLegs();
  run.Run();
  run.Steps(100);  // two seconds: through the wardrobe and out the other side
  // Proves that the runner really went past the wardrobe at z 3. Without this, a runner that never
  // got there would pass the checks below, which all expect nothing to have happened.
  ASSERT_GT(run.player->GetTransform().Position().z, 4.5f);
  EXPECT_FALSE(wardrobe.IsUsed()) << "still ready";
  EXPECT_EQ(wardrobe.BufferPlayerControllerTriggered(), nullptr) << "the runner is not even noted";
  EXPECT_FALSE(run.Slowed());
  EXPECT_FALSE(run.Flashed());
  EXPECT_EQ(run.MediumPulses(), 0);
  EXPECT_FLOAT_EQ(run.player->GetValueOfLegs(), legsBefore);
}

// Needs the fresh game state but no runner, so it takes that base directly and not through
// HazardRun.
class ObstacleSpinTest : public ::testing::Test, FreshGameState {};

TEST_F(ObstacleSpinTest, TurnsByScaledTimeUntilTheWatchedPartComesLoose) {
  game_test::PhysicsScene scene;
  SceneObject& spinner = scene.Object("Spinner", {0, 0, 0});
  ObstacleSpin& spin = spinner.AddComponent<ObstacleSpin>();
  spin.degreesPerSecond = 90;
  RigidBody& part = scene.Ball("Part", {1, 0, 0});
  // The part has to be kinematic while it hangs on the spinner, as a loose one would stop the
  // turning at once. It is placed one unit from the axis before it is parented, which gives the
  // distance checked later.
  part.SetIsKinematic(true);
  part.GetTransform().SetParent(&spinner.GetTransform());
  spin.stopWhenLoose = Ref<RigidBody>(part);
  // The angle of the whole rotation, without its axis or direction. The expected values stay below
  // 180 degrees, so a reading stands for one amount of turning.
  auto angle = [&] { return glm::degrees(glm::angle(spinner.GetTransform().LocalRotation())); };

  scene.Steps(50);  // one second
  EXPECT_NEAR(angle(), 90, 0.5f);
  Time::timeScale = 0.5f;
  scene.Steps(50);  // one real second, half a scaled one
  // The scale is shared by everything that reads Time, so it is set back before the rest of the
  // test runs. Half a scaled second at 90 degrees per second adds 45 to the 90 already turned.
  Time::timeScale = 1;
  EXPECT_NEAR(angle(), 135, 0.5f);
  EXPECT_NEAR(glm::length(part.GetTransform().Position()), 1, 1e-4f) << "the part turns round with it";

  part.SetIsKinematic(false);
  // A spinner still turning would add another 90 degrees in these 50 steps and reach 225.
  scene.Steps(50);
  EXPECT_FALSE(spin.IsSpinning());
  EXPECT_NEAR(angle(), 135, 0.5f) << "a loose part stops the turning for good";
  // Making the part kinematic again must not restart the spinner. Ten steps are 0.2 s, which would
  // add 18 degrees, far more than the tolerance.
  part.SetIsKinematic(true);
  scene.Steps(10);
  EXPECT_NEAR(angle(), 135, 0.5f);
}

}  // namespace
