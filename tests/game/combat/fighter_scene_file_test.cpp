// A level file that places a fighter with its ragdoll, a runner's movement body and a jump pad: the
// settings and references these components declare are what the designer writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/anim_components.h"
#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_components.h"
#include "game/combat/character.h"
#include "game/game_components.h"
#include "game/player/jumping_way.h"
#include "game/player/moving_velocity_object.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Loads one JSON level and checks it in stages: first the settings and references as loaded, then
// two calls that need no frame, then one frame followed by the hits that kill the enemy.
// References are written as object paths, and each field picks the component of its own type
// there, so "Enemy" stands for the ragdoll in one field and for the animator in another.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [40, 1, 40]}}},
  {"name": "Enemy", "position": [0, 1, 5], "components": {
     "Animator": {"speed": 1.5},
     "CustomRagdoll": {"targetOfPush": "Enemy/PushPoint", "rigidBodiesComponents": ["Enemy/Body", "Enemy/Head"],
                       "exceptionRigidPush": ["Enemy/Head"], "animatorToTurn": "Enemy", "forceToPunch": 4},
     "Character": {"currentCustomRagdoll": "Enemy", "currentAnimator": "Enemy", "hpValue": 0.25}},
   "children": [
     {"name": "PushPoint", "position": [0, 0, 1]},
     {"name": "Body", "components": {"BoxCollider": {"size": [0.6, 0.8, 0.3]}, "RigidBody": {"mass": 2}}},
     {"name": "Head", "position": [0, 0.7, 0],
      "components": {"SphereCollider": {"radius": 0.2}, "RigidBody": {}}}]},
  {"name": "Runner", "position": [0, 1, 0], "components": {
     "SphereCollider": {"radius": 0.3}, "RigidBody": {"useGravity": false},
     "MovingVelocityObject": {"currentRb": "Runner", "currentRigid": "Runner", "forceOfMove": [10, 12, 0],
                              "maxClampMagnitudeVelocity": 5, "clampLimitMax": [0.2, 0.3]}}},
  {"name": "Pad", "components": {"JumpingWay": {"startPoint": "Pad/From", "endPoint": "Pad/To", "testheight": 3}},
   "children": [{"name": "From"}, {"name": "To", "position": [0, 0, 8]}]}
]})";

TEST(FighterSceneFileTest, ALevelPlacesFightersRunnersAndJumpPadsByTheirSettings) {
  // The level names physics, animation and game components, so all three groups are registered
  // before its text is loaded.
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterGameComponents();
  Runtime runtime;
  testing_support::TempDir content;
  // An assertion rather than an expectation: the lines below dereference what Find and
  // GetComponent return, which is pointless after a failed load.
  ASSERT_THAT(LoadSceneText(runtime.Scenes().ActiveScene(), ContentFolder(content.Path()), "level.json", kLevel),
              testing::IsEmpty());

  SceneObject& enemyObject = *runtime.Find("Enemy");
  Character& enemy = *enemyObject.GetComponent<Character>();
  CustomRagdoll& ragdoll = *enemyObject.GetComponent<CustomRagdoll>();
  EXPECT_EQ(enemy.currentCustomRagdoll.Get(), &ragdoll);
  EXPECT_FLOAT_EQ(enemy.hpValue, 0.25f);
  EXPECT_FLOAT_EQ(enemy.damageValue, 0.1f) << "unset settings keep their defaults";
  EXPECT_FLOAT_EQ(enemyObject.GetComponent<Animator>()->speed, 1.5f);
  ASSERT_EQ(ragdoll.rigidBodiesComponents.size(), 2u);
  // "Enemy/Head" is written in both lists, second in one and first in the other, and both must
  // resolve to the same body.
  EXPECT_EQ(ragdoll.exceptionRigidPush[0], ragdoll.rigidBodiesComponents[1]);

  auto& runner = *runtime.Find("Runner")->GetComponent<MovingVelocityObject>();
  EXPECT_EQ(runner.forceOfMove, Vector3(10, 12, 0));
  // Each axis is limited by its own entry of clampLimitMax: x goes from 1 to 0.2 and y from 1 to
  // 0.3.
  runner.SetInputVector({1, 1, 0});
  EXPECT_EQ(runner.inputedVector, Vector2(0.2f, 0.3f));

  auto& pad = *runtime.Find("Pad")->GetComponent<JumpingWay>();
  // Halfway from z 0 to z 8 gives z 4, and y is the full testheight of 3. The x of 2 is kept from
  // the position passed in.
  EXPECT_EQ(pad.GetPositionByJumpingWay({2, 0, 0}, 0.5f), Vector3(2, 3, 4));

  runtime.Frame(0.02f);
  RigidBody& body = *ragdoll.rigidBodiesComponents[0];
  EXPECT_TRUE(body.IsKinematic()) << "the fighter's first frame put its ragdoll into the animated state";
  // From 0.25, hits of 0.1 leave 0.15, then 0.05, so the third is the first that can kill.
  for (int hit = 0; hit < 3; ++hit) enemy.TakeDamage(0.1f, {0, 0, 0});
  EXPECT_FALSE(enemy.IsInAlive());
  // The expected 2.4 scales with forceToPunch 4 and is divided by the body's mass 2. No frame runs
  // between the last hit and this read, so no physics step has altered the velocity yet.
  EXPECT_NEAR(body.Velocity().z, 1.2f * 4 / 2, 1e-4f);
  EXPECT_EQ(ragdoll.rigidBodiesComponents[1]->Velocity(), Vector3(0, 0, 0)) << "the head is excepted";
}

}  // namespace
