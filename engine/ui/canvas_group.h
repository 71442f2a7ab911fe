// CanvasGroup: fades a whole UI subtree (its alpha multiplies into every element below, groups
// nested in groups multiplying too) and switches it off for pointers or for interaction at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
 public:
  CanvasGroup() { ++made_; }

  /// Opacity of everything below, 0 to 1.
  float alpha = 1;
  /// Whether buttons and input fields below can be used (they still take pointers).
  bool interactable = true;
  /// Whether the elements below stop pointers; off lets pointers through to what lies beneath.
  bool blocksRaycasts = true;

  /// The product of the alphas of the enabled groups on the object and its parents.
  static float AlphaAt(const SceneObject& object);
  /// False when an enabled group on the object or a parent is not interactable.
  static bool InteractableAt(const SceneObject& object);
  /// False when an enabled group on the object or a parent lets pointers through.
  static bool BlocksRaycastsAt(const SceneObject& object);

  /// Groups made so far, of every runtime: a count that grows whenever a group may have come.
  static uint64_t MadeCount() { return made_; }

  template <class F>
  void DeclareFields(F& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
  }

 private:
  static inline uint64_t made_ = 0;
};

/// CanvasGroup::InteractableAt() for one object asked again and again (a button, at every frame):
/// the groups on it and its parents are gathered once, and again only after a group is made or an
/// object changes parents; their flags, and whether they are still there, are read at each call.
class CanvasGroupChain {
 public:
  bool InteractableAt(const SceneObject& object);

 private:
  std::vector<Ref<CanvasGroup>> groups_;
  const SceneObject* object_ = nullptr;
  uint64_t groupsMade_ = 0;
  uint64_t reparents_ = 0;
};

}  // namespace engine
