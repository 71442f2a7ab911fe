// ObstacleRotate: a spinning obstacle. It always hurts and slows the runner and costs leg length; a
// runner who survives the hit breaks it at once into its parts. Its spinning is someone else's work
// (ObstacleSpin in the spinning bar).
#pragma once

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/track/custom_ragdoll.h"
#include "game/track/interact_obj.h"

class ObstacleRotate : public InteractObj {
 public:
  /// The obstacle's parts, thrown when it breaks.
  engine::Ref<CustomRagdoll> currentObjects;
  /// Damage handed to the runner's hit check (before the shield).
  float potentialDamage = 0.3f;

  /// The damage flash and one slow-down step, then the hit check; a survivor breaks the obstacle.
  void CommunicateFunc() override;
  /// Breaks the obstacle: its parts fall under gravity and are thrown with coefficient 1.
  void ToDestroy();

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentObjects", currentObjects);
    f("potentialDamage", potentialDamage);
  }

 private:
  engine::RequiredReferences required;
};
