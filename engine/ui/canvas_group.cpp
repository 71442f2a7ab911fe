/*
 * Combines the settings of the canvas groups that apply to an object. The three queries share one
 * walk from the object's own transform up through its parents, and each folds what it meets into a
 * start value that stands when no enabled group is found.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const CanvasGroup* group : t->Owner().GetComponents<CanvasGroup>())
      if (group->IsEnabled()) f(*group);
}

}  // namespace

// Nested groups of 0.5 and 0.4 give 0.2.
float CanvasGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
  return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool interactable = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
  return blocks;
}

}  // namespace engine
