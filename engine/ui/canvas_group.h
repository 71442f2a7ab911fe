// CanvasGroup: fades a whole UI subtree (its alpha multiplies into every element below, groups
// nested in groups multiplying too) and switches it off for pointers or for interaction at once.
#pragma once

#include "engine/core/component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
 public:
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

  template <class F>
  void DeclareFields(F& f) {
    f("alpha", alpha);
    f("interactable", interactable);
    f("blocksRaycasts", blocksRaycasts);
  }
};

}  // namespace engine
