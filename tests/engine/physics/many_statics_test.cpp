// A scene of thousands of static colliders made at once plays as the same scene made a few hundred
// colliders per frame: the same contacts, rays and resting places, including colliders switched off or
// moved before the first step.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

constexpr int kTiles = 6000;  // three lanes of floor tiles, a metre apart
constexpr int kGateEvery = 30;

Vector3 TileCentre(int i) { return {static_cast<float>(i % 3 - 1) * 2, -0.5f, static_cast<float>(i / 3)}; }

struct RayHit {
  std::string name;
  float distance = 0;
};

struct Outcome {
  std::vector<std::string> contacts;
  Vector3 raisedBall{0, 0, 0};
  Vector3 gateBall{0, 0, 0};
  std::vector<std::optional<RayHit>> rays;  // down onto each tile of kRayTiles
};

const int kRayTiles[] = {0, 1, 2, 2969, 2970, kTiles - 3, kTiles - 2, kTiles - 1};

class ManyStaticsTest : public PhysicsTest {
 protected:
  /// Builds the track `perFrame` tiles (and their gates) per frame after a kinematic body, switches the last tile off
  /// and raises the one before it by a metre before the next step, drops a ball on the raised tile and one through a
  /// gate, and plays three seconds.
  Outcome Play(Runtime& scene, int perFrame) {
    ContactLog::journal.clear();
    std::vector<SceneObject*> tiles;
    for (int first = 0; first < kTiles; first += perFrame) {
      {
        Runtime::CreationBatch batch(scene);
        if (first == 0) {
          // A kinematic body that never moves, where a gate will be: only the gate's filing finds it.
          SceneObject& sentinel = scene.CreateObject("Sentinel");
          sentinel.GetTransform().SetPosition(TileCentre(5970) + Vector3(0, 1.5f, 0));
          sentinel.AddComponent<SphereCollider>().SetRadius(0.3f);
          sentinel.AddComponent<RigidBody>().SetIsKinematic(true);
        }
        for (int i = first; i < std::min(kTiles, first + perFrame); ++i) {
          SceneObject& tile = scene.CreateObject("Tile" + std::to_string(i));
          tile.GetTransform().SetPosition(TileCentre(i));
          tile.AddComponent<BoxCollider>().SetSize({1.9f, 1, 1});
          tiles.push_back(&tile);
          if (i % kGateEvery != 0) continue;
          SceneObject& gate = scene.CreateObject("Gate" + std::to_string(i));
          gate.GetTransform().SetPosition(TileCentre(i) + Vector3(0, 1.5f, 0));
          BoxCollider& box = gate.AddComponent<BoxCollider>();
          box.SetSize({1.9f, 2, 0.2f});
          box.SetIsTrigger(true);
          gate.AddComponent<ContactLog>();
        }
      }
      if (first + perFrame < kTiles) scene.Frame(kStep);
    }
    tiles[kTiles - 1]->SetActive(false);
    tiles[kTiles - 2]->GetTransform().SetPosition(TileCentre(kTiles - 2) + Vector3(0, 1, 0));

    auto ball = [&scene](const std::string& name, const Vector3& position) -> SceneObject& {
      SceneObject& object = scene.CreateObject(name);
      object.GetTransform().SetPosition(position);
      object.AddComponent<SphereCollider>().SetRadius(0.3f);
      object.AddComponent<RigidBody>();
      return object;
    };
    SceneObject& raised = ball("RaisedBall", TileCentre(kTiles - 2) + Vector3(0, 4, 0));
    SceneObject& gated = ball("GateBall", TileCentre(2970) + Vector3(0, 4, 0));
    for (int i = 0; i < 150; ++i) scene.Frame(kStep);

    Outcome outcome;
    outcome.contacts = ContactLog::journal;
    outcome.raisedBall = raised.GetTransform().Position();
    outcome.gateBall = gated.GetTransform().Position();
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    for (int i : kRayTiles) {
      RaycastHit hit;
      const Vector3 centre = TileCentre(i);
      if (world.Raycast({centre.x, 10, centre.z}, {0, -1, 0}, 20, hit)) {
        outcome.rays.push_back(RayHit{hit.collider->Owner().Name(), hit.distance});
      } else {
        outcome.rays.push_back(std::nullopt);
      }
    }
    return outcome;
  }
};

TEST_F(ManyStaticsTest, MadeAtOncePlaysAsMadeAFewHundredPerFrame) {
  Outcome atOnce = Play(runtime, kTiles);
  Runtime gradual;
  Outcome byFrames = Play(gradual, 500);

  // What the scene must do, whichever way it was made.
  const std::vector<std::string> contacts = {"Gate5970:Sentinel", "Gate2970:GateBall"};
  EXPECT_EQ(byFrames.contacts, contacts);
  EXPECT_NEAR(byFrames.raisedBall.y, 1.3f, 0.02f);  // on the raised tile, whose top is at 1
  EXPECT_NEAR(byFrames.gateBall.y, 0.3f, 0.02f);
  const std::optional<RayHit> expected[] = {
      RayHit{"Tile0", 10},      RayHit{"Tile1", 10},    RayHit{"Tile2", 10},        RayHit{"Tile2969", 10},
      RayHit{"GateBall", 9.4f}, RayHit{"Tile5997", 10}, RayHit{"RaisedBall", 8.4f}, std::nullopt,
  };
  ASSERT_EQ(byFrames.rays.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(kRayTiles[i]);
    ASSERT_EQ(byFrames.rays[i].has_value(), expected[i].has_value());
    if (!expected[i]) continue;
    EXPECT_EQ(byFrames.rays[i]->name, expected[i]->name);
    EXPECT_NEAR(byFrames.rays[i]->distance, expected[i]->distance, 0.02f);
  }

  // And the scene made at once does exactly that.
  EXPECT_EQ(atOnce.contacts, byFrames.contacts);
  EXPECT_NEAR(atOnce.raisedBall.y, byFrames.raisedBall.y, 1e-4f);
  EXPECT_NEAR(atOnce.gateBall.y, byFrames.gateBall.y, 1e-4f);
  ASSERT_EQ(atOnce.rays.size(), byFrames.rays.size());
  for (size_t i = 0; i < byFrames.rays.size(); ++i) {
    SCOPED_TRACE(kRayTiles[i]);
    ASSERT_EQ(atOnce.rays[i].has_value(), byFrames.rays[i].has_value());
    if (!byFrames.rays[i]) continue;
    EXPECT_EQ(atOnce.rays[i]->name, byFrames.rays[i]->name);
    EXPECT_NEAR(atOnce.rays[i]->distance, byFrames.rays[i]->distance, 1e-4f);
  }
}

}  // namespace
}  // namespace physics_test
