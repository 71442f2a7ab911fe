/*
 * Enters the rigid body and the box, sphere and capsule colliders in the component registry, with
 * one macro call for each class.
 */
#include "engine/physics/physics_components.h"

#include "engine/content/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents() {
  ENGINE_REGISTER_COMPONENT(RigidBody);
  ENGINE_REGISTER_COMPONENT(BoxCollider);
  ENGINE_REGISTER_COMPONENT(SphereCollider);
  ENGINE_REGISTER_COMPONENT(CapsuleCollider);
}

}  // namespace engine
