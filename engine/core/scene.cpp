/*
 * Finds a scene's top-level objects by filtering the runtime's whole object list, since a scene
 * keeps none itself.
 */
#include "engine/core/scene.h"

#include "engine/core/runtime.h"

namespace engine {

std::vector<SceneObject*> Scene::RootObjects() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : runtime_.Objects())
    if (&object->GetScene() == this && !object->GetTransform().Parent() && !object->IsDestroyPending())
      roots.push_back(object.get());
  return roots;
}

}  // namespace engine
