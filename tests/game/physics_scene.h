// Small physics scenes for game tests: a runtime that runs exactly one physics step per frame, and
// one-line builders for floors, boxes, balls and bodies.
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace game_test {

/// The fixed physics step; a frame of this length runs exactly one.
inline constexpr float kStep = 0.02f;

class PhysicsScene {
 public:
  engine::Runtime runtime;

  /// Runs whole physics steps, one per frame.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kStep);
  }
  engine::SceneObject& Object(const std::string& name, const engine::Vector3& position) {
    engine::SceneObject& object = runtime.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
  }
  /// A static box; with `trigger` it only reports overlaps.
  engine::SceneObject& Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                           bool trigger = false) {
    engine::SceneObject& object = Object(name, position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return object;
  }
  /// A static floor whose top face is at y = topY.
  engine::SceneObject& Floor(float topY = 0) { return Box("Floor", {0, topY - 0.5f, 0}, {40, 1, 40}); }
  /// A ball of `radius` with a body of `mass` (gravity as given).
  engine::RigidBody& Ball(const std::string& name, const engine::Vector3& position, float mass = 1,
                          bool gravity = false, float radius = 0.1f) {
    engine::SceneObject& object = Object(name, position);
    object.AddComponent<engine::SphereCollider>().SetRadius(radius);
    engine::RigidBody& body = object.AddComponent<engine::RigidBody>();
    body.SetMass(mass);
    body.SetUseGravity(gravity);
    return body;
  }
};

}  // namespace game_test
