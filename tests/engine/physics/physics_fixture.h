// Small scenes for the physics tests: a runtime stepping exactly one physics step per frame, and
// one-line builders for boxes, spheres and bodies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/fresh_process.h"

namespace physics_test {

using namespace engine;

inline constexpr float kStep = 0.02f;

/// Writes "<receiver>:<other collider's object>" for every trigger contact it receives.
class ContactLog : public Component {
 public:
  static inline std::vector<std::string> journal;

 protected:
  void OnTriggerContact(Collider& other) override { journal.push_back(Owner().Name() + ":" + other.Owner().Name()); }
};

class PhysicsTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  void SetUp() override { ContactLog::journal.clear(); }

  /// Runs whole physics steps (one per frame).
  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kStep);
  }
  PhysicsWorld& World() { return PhysicsWorld::Of(runtime); }

  SceneObject& Object(const std::string& name, const Vector3& position, SceneObject* parent = nullptr) {
    SceneObject& object = runtime.CreateObject(name);
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    object.GetTransform().SetLocalPosition(position);
    return object;
  }
  /// A box object; with `trigger` its collider only reports overlaps.
  SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                   bool trigger = false, SceneObject* parent = nullptr) {
    SceneObject& object = Object(name, position, parent);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
  }
  RigidBody& Body(SceneObject& object, bool kinematic = false, bool gravity = true) {
    RigidBody& body = object.AddComponent<RigidBody>();
    body.SetIsKinematic(kinematic);
    body.SetUseGravity(gravity);
    return body;
  }
  /// A static floor whose top face is at y = 0.
  SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

  Runtime runtime;
};

}  // namespace physics_test
