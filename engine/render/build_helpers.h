// Helpers for procedural models: objects made under a parent in the parent's scene, with a
// renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

/// A new object under `parent` (in its scene) at a local position, or at the top of the active scene.
inline SceneObject& CreateChild(Runtime& runtime, std::string name, Transform* parent,
                                const Vector3& localPosition = {0, 0, 0}) {
  SceneObject& object = runtime.CreateObject(std::move(name), parent ? &parent->Owner().GetScene() : nullptr);
  if (parent) object.GetTransform().SetParent(parent, false);
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

template <class R = MeshRenderer>
R& AddDrawing(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
  R& renderer = object.AddComponent<R>();
  renderer.mesh = std::move(mesh);
  renderer.sharedMaterial = std::move(material);
  return renderer;
}

}  // namespace engine
