// DiamondPick: a gem on the track. Picked up, it hides its model and is worth one point of level
// score and one coin.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/track/interact_obj.h"

class DiamondPick : public InteractObj {
 public:
  /// The gem's model, hidden when picked; may be unset.
  engine::Ref<engine::SceneObject> diamondObj;

  /// Base step, hides the model, one score point, one coin, a light pulse.
  void CommunicateFunc() override;

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f("diamondObj", diamondObj);
  }
};
