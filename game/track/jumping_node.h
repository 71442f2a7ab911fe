// JumpingNode: a jump pad. The runner who touches it leaves the ground along the pad's jump arc (a
// jump already under way is replaced by this one), the camera looks down for a moment and the screen
// shakes.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/required_references.h"
#include "game/player/jumping_way.h"
#include "game/track/interact_obj.h"

class JumpingNode : public InteractObj {
 public:
  /// The arc the runner follows.
  engine::Ref<JumpingWay> currentJumpingWay;
  /// Switch to the jump-down camera when the jump starts.
  bool IsShowJumpCamera = true;

  /// Starts the jump, the camera change and the shake.
  void CommunicateFunc() override;
  /// Hands the runner the pad's arc; without an arc nothing starts.
  void SetJumpingProcedure();

  template <class F>
  void DeclareFields(F& f) {
    InteractObj::DeclareFields(f);
    f.Required("currentJumpingWay", currentJumpingWay);
    f("IsShowJumpCamera", IsShowJumpCamera);
  }

 private:
  engine::RequiredReferences required;
};
