#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// The enabled groups on the object and up its parents, nearest first; `f` returns false to stop.
// Buttons ask at every frame, so the components are looked at in place rather than gathered.
template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const auto& component : t->Owner().Components()) {
      const CanvasGroup* group = ComponentCast<const CanvasGroup>(component.get());
      if (group && !group->IsDestroyPending() && group->IsEnabled() && !f(*group)) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    alpha *= group.alpha;
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
  bool interactable = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    interactable = group.interactable;
    return interactable;  // one group that is not is enough
  });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& group) {
    blocks = group.blocksRaycasts;
    return blocks;
  });
  return blocks;
}

bool CanvasGroupChain::InteractableAt(const SceneObject& object) {
  if (&object != object_ || groupsMade_ != CanvasGroup::MadeCount() || reparents_ != Transform::ReparentCount()) {
    object_ = &object;
    groupsMade_ = CanvasGroup::MadeCount();
    reparents_ = Transform::ReparentCount();
    groups_.clear();
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
      for (const auto& component : t->Owner().Components())
        if (CanvasGroup* group = ComponentCast<CanvasGroup>(component.get())) groups_.emplace_back(group);
  }
  for (const Ref<CanvasGroup>& ref : groups_) {
    // A group removed reads as none; one being destroyed counts no more, as in the walk.
    const CanvasGroup* group = ref.Get();
    if (group && !group->IsDestroyPending() && group->IsEnabled() && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
